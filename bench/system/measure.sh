#!/usr/bin/env bash
# Whole-process figures of the windowed game at 1280x720 under Xvfb with software OpenGL, in a
# match of eight: the game and seven headless players (cf_crowd) on orvane-server over loopback.
#
#   bench/system/measure.sh [BUILD_DIR] [DISPLAY_NUMBER] [RUNS]
#
# CF_MEASURE_PORT=N serves the match on ports N and N+1 (by default two picked at random).
# With CF_PROFILE=FILE set, each run's measured stretch is also recorded by perf into FILE.N.
#
# Prints, per run and as medians: start to first picture, CPU per frame (all threads) in the menu,
# the lobby and the match, the match's frames a second, peak resident size, and the runner's
# upstream bytes a second; with the load average.
set -euo pipefail
build=$(realpath "${1:-build/release}")
display=":${2:-185}"
runs=${3:-3}
bin=$build/bin
probe=$(find "$build/bench/system" -name 'libcf_present_probe.so' | head -n1)
crowd=$bin/cf_crowd
work=$(mktemp -d /tmp/cf-measure.XXXXXX)
port=${CF_MEASURE_PORT:-$((26000 + RANDOM % 2000))}
web_port=$((port + 1))
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

export DISPLAY=$display LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
if ! xdpyinfo >/dev/null 2>&1; then
  Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
fi

"$bin/orvane-server" --port "$port" --web-port "$web_port" --data "$work/service" \
  --min-players 8 --countdown 3 >"$work/server.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break; sleep 0.1; done

median() { sort -g | awk '{a[NR]=$1} END {if (NR) print (NR % 2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
now_ns() { date +%s%N; }
load() { cut -d' ' -f1-3 /proc/loadavg; }

# Starts the game with the probe; its pid in $game, its probe log in $1.
start_game() {
  rm -f "$1"
  CF_PROBE_FILE=$1 LD_PRELOAD=$probe "$bin/cubefall" --host 127.0.0.1 --port "$port" \
    --save-dir "$work/saves" >>"$work/game.log" 2>&1 &
  game=$!
  pids+=("$game")
}
stop_game() {
  kill "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
}
wait_probe() {
  for _ in $(seq 1000); do [[ -s $1 ]] && return 0; sleep 0.01; done
  return 1
}

# --- start to first picture: the first run leaves a remembered guest behind ---
echo "load at start: $(load)"
firsts=()
for i in $(seq 0 "$runs"); do
  t0=$(now_ns)
  start_game "$work/start.log"
  wait_probe "$work/start.log"
  t1=$(awk 'NR==1 {print $2}' "$work/start.log")
  if ((i == 0)); then
    # Log in once through the form, as a new player would; later starts log in by themselves.
    sleep 2
    wid=$(xdotool search --sync --pid "$game" --name Cubefall | head -n1)
    xdotool mousemove --window "$wid" 640 300 click 1
    sleep 0.5
    xdotool type --delay 60 viewer
    sleep 0.3
    xdotool mousemove --window "$wid" 640 560 click 1
    sleep 3
  else
    firsts+=("$(awk -v a="$t0" -v b="$t1" 'BEGIN {printf "%.3f", (b - a) / 1e9}')")
    sleep 1
  fi
  stop_game
done
echo "start to first picture (s): ${firsts[*]}  median $(printf '%s\n' "${firsts[@]}" | median)"

# CPU per frame over the probe's lines from line $2 to line $3 of the log $1.
cpu_per_frame() {
  awk -v a="$2" -v b="$3" 'NR==a {f=$1; c=$3} NR==b {printf "%.2f\n", ($3-c)/($1-f)/1e6}' "$1"
}

# --- the menu and the lobby, where the game idles: 10 s of each, the guest remembered ---
menus=()
lobbies=()
for r in $(seq "$runs"); do
  start_game "$work/idle.log"
  wait_probe "$work/idle.log"
  sleep 3  # logged in, on the menu
  wid=$(xdotool search --sync --pid "$game" --name Cubefall | head -n1)
  from=$(wc -l <"$work/idle.log")
  sleep 10
  menus+=("$(cpu_per_frame "$work/idle.log" "$from" "$(wc -l <"$work/idle.log")")")
  xdotool mousemove --window "$wid" 640 300 click 1  # play: alone, the lobby waits for eight
  sleep 3
  from=$(wc -l <"$work/idle.log")
  sleep 10
  lobbies+=("$(cpu_per_frame "$work/idle.log" "$from" "$(wc -l <"$work/idle.log")")")
  stop_game
  echo "run $r: menu ${menus[-1]} ms, lobby ${lobbies[-1]} ms a frame; load $(load)"
done
echo "median cpu/frame in the menu (ms): $(printf '%s\n' "${menus[@]}" | median)"
echo "median cpu/frame in the lobby (ms): $(printf '%s\n' "${lobbies[@]}" | median)"

# --- the match of eight ---
cpus=()
rates=()
peaks=()
ups=()
for r in $(seq "$runs"); do
  "$crowd" "$port" 7 45 "$r" >"$work/crowd.log" 2>&1 &
  crowd_pid=$!
  pids+=("$crowd_pid")
  start_game "$work/match.log"
  for _ in $(seq 1200); do grep -q '^lobby' "$work/crowd.log" && break; sleep 0.1; done
  wid=$(xdotool search --sync --pid "$game" --name Cubefall | head -n1)
  xdotool mousemove --window "$wid" 640 300 click 1  # play
  for _ in $(seq 1200); do grep -q '^match' "$work/crowd.log" && break; sleep 0.1; done
  grep -q '^match' "$work/crowd.log" || { echo "run $r: no match"; cat "$work/crowd.log"; exit 1; }
  sleep 1
  xdotool key space  # off the ship
  # The window's player walks, jumps and aims for the rest of the run.
  (
    while :; do
      xdotool keydown d sleep 0.8 keyup d keydown w sleep 0.2 keyup w \
        mousemove --window "$wid" $((200 + RANDOM % 900)) $((100 + RANDOM % 500)) \
        keydown a sleep 0.8 keyup a
    done
  ) &
  walker=$!
  pids+=("$walker")
  sleep 8  # the drop
  from=$(wc -l <"$work/match.log")
  l0=$(load)
  if [[ -n ${CF_PROFILE:-} ]]; then
    perf record -g -F 499 -o "$CF_PROFILE.$r" -p "$game" -- sleep 30 >/dev/null 2>&1
  else
    sleep 30
  fi
  to=$(wc -l <"$work/match.log")
  l1=$(load)
  kill "$walker" 2>/dev/null || true
  read -r cpu rate < <(awk -v a="$from" -v b="$to" \
    'NR==a {f=$1; w=$2; c=$3} NR==b {printf "%.2f %.1f\n", ($3-c)/($1-f)/1e6, ($1-f)/(($2-w)/1e9)}' \
    "$work/match.log")
  peak=$(awk '{ if ($4 > m) m = $4 } END {printf "%.1f", m / 1024}' "$work/match.log")
  stop_game
  wait "$crowd_pid" || true
  up=$(awk '/runner_upstream/ {print $2 " (" $4 " s)"}' "$work/crowd.log")
  echo "run $r: cpu/frame ${cpu} ms, ${rate} frames/s, peak ${peak} MiB, runner sends ${up} B/s," \
    "$(awk '/players_in_match/ {print $2}' "$work/crowd.log") headless in match; load $l0 -> $l1"
  grep 'cf_crowd:' "$work/crowd.log" | sed 's/^/  /' || true
  cpus+=("$cpu")
  rates+=("$rate")
  peaks+=("$peak")
  ups+=("${up%% *}")
done
echo "median cpu/frame (ms): $(printf '%s\n' "${cpus[@]}" | median)"
echo "median frames/s: $(printf '%s\n' "${rates[@]}" | median)"
echo "median peak (MiB): $(printf '%s\n' "${peaks[@]}" | median)"
echo "median runner upstream (B/s): $(printf '%s\n' "${ups[@]}" | median)"
echo "load at end: $(load)"
