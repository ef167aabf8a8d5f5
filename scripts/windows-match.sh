#!/usr/bin/env bash
# windows-match.sh GAME_EXE LINUX_BIN WORK: a match of the Windows game under Wine against the
# Linux game, through the Linux server, in two windows side by side on the display of DISPLAY
# (3840 pixels wide at least).
# Both players log in through the game's form and go to the lobby; the match starts; both cubes
# ride the ship to its end, where it drops them on the same spot. The Windows player builds a
# spike and a wall beside it, and the Linux cube rolls onto the spike. Both games must then see
# the same kill: the Linux game its player's death, the Windows game that player's death and the
# kill credit. The places come from the map and the form of the game as they stand.
# WORK/windows-kill.png is the Windows window a moment after the kill. Every wait ends on what
# the games write to their debug logs or show on the display, within a limit. The Wine settings
# come from the caller.
set -euo pipefail
game_exe=$1
linux_bin=$2
work=$3
mkdir -p "$work"
rm -rf "$work"/{server,linux,windows}*
shot=$work/windows-kill.png

pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${pids[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
}
trap cleanup EXIT

fail() {
  echo "windows match: $*" >&2
  import -window root "$work/failure.png" 2>/dev/null && echo "the display: $work/failure.png" >&2
  for log in "$work"/{server,linux,windows}.log; do
    [[ -f $log ]] && { echo "--- $log" >&2; tail -15 "$log" >&2; }
  done
  exit 1
}

# shellcheck source=scripts/windows-input.sh
source "$(dirname "${BASH_SOURCE[0]}")/windows-input.sh"
logged() { grep -qF -- "$2" "$1"; }
# in_room LOG ROOM: the game's last room, as it tells the service, is ROOM.
# The Windows game ends its lines with CR LF.
in_room() {
  [[ $(grep -F "Sending variable room = " "$1" | tail -n1 | tr -d '\r') == "Sending variable room = $2" ]]
}
# landed LOG: the cube has glided down from the ship and touched the ground.
landed() {
  awk '{ sub(/\r$/, "") }
       /Sending variable room = 10/ { m = 1; g = 0; l = 0 }
       m && /Sending variable parachute = 0.25/ { g = 1 }
       m && g && /Sending variable parachute = 3$/ { l = 1 }
       END { exit !l }' "$1"
}

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
port=$(free_port)
web_port=$(free_port)

# The rooms: menu, lobby and match.
menu=4 lobby=3 match=10
"$linux_bin/orvane-server" --port "$port" --web-port "$web_port" --data "$work/server" \
  --countdown 1 >"$work/server.log" 2>&1 &
pids+=($!)
wait_for 30 "server" logged "$work/server.log" "listening on"
password=cubepass7
for name in linuxcube wincube; do
  python3 - "$web_port" "$name" "$password" <<'EOF' || fail "could not register $name"
import sys, urllib.parse, urllib.request
port, name, password = sys.argv[1:]
form = urllib.parse.urlencode({"name": name, "password": password, "again": password,
                               "mail": name + "@example.org"}).encode()
page = urllib.request.urlopen(f"http://127.0.0.1:{port}/en/register/", form, 10).read().decode()
sys.exit(0 if 'class="msg good"' in page else 1)
EOF
done

windows_of_game() { xdotool search --onlyvisible --name '^Cubefall$' 2>/dev/null || true; }
# new_window KNOWN: prints the game window that is not KNOWN, once there is one.
new_window() {
  local w
  for w in $(windows_of_game); do
    [[ $w == "${1:-}" ]] || { echo "$w"; return 0; }
  done
  return 1
}
window_shown() { new_window "$1" >/dev/null; }

SDL_AUDIODRIVER=dummy "$linux_bin/cubefall" --host 127.0.0.1 --port "$port" --debug \
  --save-dir "$work/linux-saves" >"$work/linux.log" 2>&1 &
pids+=($!)
wait_for 60 "Linux game window" window_shown ""
linux_window=$(new_window "")
# Wine keeps its window where it first put it, in the middle of the display: the Linux window
# makes room for it.
xdotool windowmove "$linux_window" 0 0

wine "$game_exe" --host 127.0.0.1 --port "$port" --debug --save-dir "Z:$work/windows-saves" \
  >"$work/windows.log" 2>&1 &
pids+=($!)
wait_for 180 "Windows game window" window_shown "$linux_window"
windows_window=$(new_window "$linux_window")
eval "$(xdotool getwindowgeometry --shell "$windows_window")"
((X >= 1280)) || fail "the Windows window stands at $X,$Y, over the Linux one"

# box WINDOW X Y: a digest of the picture around the text box at the window's point.
box() { area "$1" "$2" "$3" 400 48; }
box_differs() { [[ $(box "$1" "$2" "$3") != "$4" ]]; }
# type_into WINDOW X Y TEXT: types into the box at the window's point a key at a time, each once
# the game has drawn the one before. The form takes one typed key a frame but a click at once, so
# on a loaded machine keys typed ahead would still be waiting when the next button is pressed.
# The box shows that it took the focus; a click that it did not take is made again.
type_into() {
  local shown i
  click_until_changes "$1" "$2" "$3" 400 48 "the box at $2,$3"
  for ((i = 0; i < ${#4}; ++i)); do
    shown=$(box "$1" "$2" "$3")
    xdotool type -- "${4:i:1}"
    wait_for 60 "typed key in the box at $2,$3" box_differs "$1" "$2" "$3" "$shown"
  done
}

# log_in WINDOW LOG NAME: through the form: the name, then the password box that appears for a
# name with an account, then the button.
log_in() {
  wait_for 120 "connection of $3" logged "$2" "Connected!"
  wait_for 60 "login form of $3" shows "$1" 520 300 "#008000"
  type_into "$1" 640 300 "$3"
  wait_for 60 "password box of $3" shows "$1" 520 410 "#008000"
  type_into "$1" 640 428 "$password"
  press "$1" 640 560 "login of $3"
  wait_for 60 "menu of $3" in_room "$2" "$menu"
  press "$1" 640 300 "play of $3"
  wait_for 60 "lobby of $3" in_room "$2" "$lobby"
}
log_in "$linux_window" "$work/linux.log" linuxcube
log_in "$windows_window" "$work/windows.log" wincube

wait_for 60 "match in the Linux game" in_room "$work/linux.log" "$match"
wait_for 60 "match in the Windows game" in_room "$work/windows.log" "$match"
# The ship crosses the map in about 32 seconds.
wait_for 180 "landing of linuxcube" landed "$work/linux.log"
wait_for 180 "landing of wincube" landed "$work/windows.log"

# The ship leaves both cubes on the rock at the map's right end, where the view stops at the
# room's edge: both windows show that spot at the same place. The Windows player builds a spike
# on the ground right of the rock and a wall just beyond it; the Linux cube rolls right off the
# rock until the wall stops it on the spike.
shot_step() { import -window root "$work/step-$1.png"; }
# count LOG TEXT: how many lines of the log hold the text; more LOG TEXT N: more than N.
count() { grep -cF -- "$2" "$1" || true; }
more() { (($(count "$1" "$2") > $3)); }
# build WINDOW KEY X Y: chooses the piece and places it at the window's point, with a press and
# its release, then waits until the piece reaches the Linux game. A press reads the pointer's
# distance from the cube as the last step left it, so it waits for a step that has seen the
# pointer there: the cube's aim changes with the pointer, and the game sends it.
build() {
  local log=$work/windows.log other=$work/linux.log aims pieces
  focus "$1"
  xdotool key "$2"
  aims=$(count "$log" "Sending variable msangle = ")
  xdotool mousemove --window "$1" "$3" "$4"
  wait_for 60 "aim at $3,$4" more "$log" "Sending variable msangle = " "$aims"
  pieces=$(count "$other" "Received instance to sync: is_extended")
  xdotool mousedown 1 mouseup 1
  wait_for 60 "piece built with $2 at $3,$4" more "$other" "Received instance to sync: is_extended" "$pieces"
}
shot_step landed
build "$windows_window" F2 1148 400
build "$windows_window" F1 1184 400
shot_step built
focus "$linux_window"
xdotool keydown d
wait_for 60 "death of linuxcube in the Linux game" logged "$work/linux.log" "Sending variable imdie = 1"
xdotool keyup d
wait_for 60 "death of linuxcube in the Windows game" logged "$work/windows.log" "linuxcube -> *die = 1"
wait_for 60 "kill credit in the Windows game" logged "$work/windows.log" "P2p from"
eval "$(xdotool getwindowgeometry --shell "$windows_window")"
import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" "$shot"
if logged "$work/windows.log" "Sending variable imdie = 1"; then fail "wincube died as well"; fi
echo "windows match: wincube killed linuxcube; both games saw it ($shot)"
