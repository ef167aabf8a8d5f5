#!/usr/bin/env bash
# windows-game-smoke.sh EXE WORK APPDATA: starts the packed game under Wine on a virtual display
# with its embedded service, takes a screenshot and checks that a window was drawn and that the
# saves went to the user's application-data folder. The Wine settings come from windows-smoke.sh.
set -euo pipefail
game=$1
work=$2
appdata=$3
shot=$work/cubefall.png
rm -rf "$appdata/cubefall"
xvfb-run -a -s "-screen 0 1280x720x24" bash -c '
  wine "$1" >"$2/game.log" 2>&1 &
  game=$!
  sleep 15
  import -window root "$3"
  kill "$game"
  wait "$game" 2>/dev/null || true
' _ "$game" "$work" "$shot"
fail() {
  echo "windows: $*" >&2
  exit 1
}
[[ -f $shot ]] || fail "no screenshot of the game"
# A drawn window has many colours; an empty display has one.
colours=$(convert "$shot" -format '%k' info:)
[[ $colours -gt 16 ]] || fail "the game drew nothing ($colours colours in $shot)"
[[ -d $appdata/cubefall ]] || fail "no saves in $appdata/cubefall"
echo "cubefall.exe: drew its window ($colours colours, $shot), saves in the user's folder"
