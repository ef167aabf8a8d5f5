#!/usr/bin/env bash
# windows-game-smoke.sh EXE WORK APPDATA: starts the packed game under Wine, on the display of
# DISPLAY, with its embedded service on a free port; waits until its window is drawn, keeps a
# screenshot and checks that the saves went to the user's application-data folder; then presses
# Register on the login form. The Wine settings come from windows-smoke.sh.
set -euo pipefail
game=$1
work=$2
appdata=$3
shot=$work/cubefall.png
fail() {
  echo "windows: $*" >&2
  import -window root "$work/failure.png" 2>/dev/null && echo "the display: $work/failure.png" >&2
  exit 1
}
# shellcheck source=scripts/windows-input.sh
source "$(dirname "${BASH_SOURCE[0]}")/windows-input.sh"

# A windowed program's output reaches no terminal: a mistyped option and --help show in a box,
# and the game ends once it is answered, with the options' exit code. No other window of the
# game is open yet.
for args in "--hots 127.0.0.1" "--port abc" "--help"; do
  # shellcheck disable=SC2086 # the options are words
  wine "$game" $args >"$work/options.log" 2>&1 &
  options_pid=$!
  box=
  for _ in $(seq 1 240); do
    box=$(xdotool search --onlyvisible --name '^Cubefall$' 2>/dev/null | head -1 || true)
    [[ -n $box ]] && break
    kill -0 "$options_pid" 2>/dev/null ||
      fail "cubefall.exe $args ended without a box: $(tr -d '\r' <"$work/options.log")"
    sleep 0.5
  done
  [[ -n $box ]] || fail "cubefall.exe $args showed no box"
  import -window root "$work/options-${args%% *}.png"
  xdotool windowfocus --sync "$box" key Return
  code=0
  wait "$options_pid" || code=$?
  if [[ $args == --help ]]; then
    [[ $code -eq 0 ]] || fail "cubefall.exe --help ended with $code"
  else
    [[ $code -ne 0 ]] || fail "cubefall.exe $args ended as if it had played"
  fi
  echo "cubefall.exe $args: shown in a box (${work}/options-${args%% *}.png), ended with $code"
done

rm -rf "$appdata/cubefall"
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
wine "$game" --port "$port" >"$work/game.log" 2>&1 &
game_pid=$!
trap 'kill "$game_pid" 2>/dev/null || true; wait "$game_pid" 2>/dev/null || true' EXIT
# A drawn window has many colours; an empty display has one.
colours=0
for _ in $(seq 1 600); do
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended at start: $(tr -d '\r' <"$work/game.log")"
  if xdotool search --onlyvisible --name '^Cubefall$' >/dev/null 2>&1; then
    import -window root "$shot"
    colours=$(convert "$shot" -format '%k' info:)
    [[ $colours -gt 16 ]] && break
  fi
  sleep 0.5
done
[[ $colours -gt 16 ]] || fail "the game drew nothing ($colours colours in $shot)"
[[ -d $appdata/cubefall ]] || fail "no saves in $appdata/cubefall"
echo "cubefall.exe: drew its window ($colours colours, $shot), saves in the user's folder"

# No browser under this Wine: Register shows the page's address in the toast at the top left,
# a light box where the login screen is dark. The logo comes first, and a press on it is lost:
# the press waits for the form, whose name box alone is this green, and for the button to show
# that it took the press.
# A window that goes away while the search looks at it fails the search: it is made again.
window=
for _ in $(seq 1 50); do
  window=$(xdotool search --onlyvisible --name '^Cubefall$' 2>/dev/null | head -1 || true)
  [[ -n $window ]] && break
  sleep 0.2
done
[[ -n $window ]] || fail "the game's window went away"
wait_for 120 "login form (the green of its name box at 520,300)" shows "$window" 520 300 "#008000"
press "$window" 640 650 Register
toast=$work/toast.png
light=0
for _ in $(seq 1 40); do
  sleep 0.5
  import -window "$window" "$toast"
  light=$(convert "$toast" +repage -crop 200x16+100+14 +repage -colorspace Gray -format '%[fx:int(255*mean)]' info:)
  [[ $light -gt 180 ]] && break
done
[[ $light -gt 180 ]] || fail "Register without a browser showed no address (brightness $light in $toast)"
echo "cubefall.exe: Register without a browser showed the page's address ($toast)"
