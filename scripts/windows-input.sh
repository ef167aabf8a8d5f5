# shellcheck shell=bash
# Sourced by the Windows checks: waits on what a game shows, and presses that a game provably
# takes, on the display of DISPLAY. The caller defines fail MESSAGE, which ends its check.

# wait_for SECONDS WHAT COMMAND...: until COMMAND succeeds, at most SECONDS.
wait_for() {
  local seconds=$1 what=$2
  local limit=$((SECONDS + seconds))
  shift 2
  until "$@"; do
    ((SECONDS < limit)) || fail "no $what within $seconds s"
    sleep 0.2
  done
}

# pixel WINDOW X Y: the colour shown at the window's point, as #RRGGBB.
pixel() {
  local x y
  eval "$(xdotool getwindowgeometry --shell "$1")"
  x=$((X + $2)) y=$((Y + $3))
  import -window root -crop "1x1+$x+$y" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -n1
}
shows() { [[ $(pixel "$1" "$2" "$3") == "$4" ]]; }

# Keys go to the window that has the focus; with no window manager, whoever asks for it last.
focused() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$1" ]]; }
focus() {
  xdotool windowfocus "$1" 2>/dev/null || true
  wait_for 10 "focus" focused "$1"
}

# area WINDOW X Y WIDTH HEIGHT: a digest of the picture of that size centred on the window's
# point.
area() {
  local x y
  eval "$(xdotool getwindowgeometry --shell "$1")"
  x=$((X + $2 - $4 / 2)) y=$((Y + $3 - $5 / 2))
  import -window root -crop "$4x$5+$x+$y" -depth 8 rgb:- | sha256sum | cut -d' ' -f1
}
# changes SECONDS BEFORE WINDOW X Y WIDTH HEIGHT: whether the area stops being BEFORE within
# SECONDS.
changes() {
  local limit=$((SECONDS + $1)) before=$2
  shift 2
  while [[ $(area "$@") == "$before" ]]; do
    ((SECONDS < limit)) || return 1
    sleep 0.1
  done
}

# press WINDOW X Y WHAT: presses the button at the window's point and lets it go over the button
# once the game draws it pressed (bigger, in its pressed picture), so that it acts once. A press
# that the game did not take (it came before the button's room, or only gave the window the
# focus) shows nothing: the pointer then leaves the button before it lets go, since a release
# over a button acts, and presses again. Nothing but the press changes the picture of a button
# that stands still.
press() {
  local window=$1 x=$2 y=$3 what=$4 before try
  focus "$window"
  for ((try = 0; try < 12; ++try)); do
    before=$(area "$window" "$x" "$y" 280 96)
    xdotool mousemove --window "$window" "$x" "$y" mousedown 1
    if changes 5 "$before" "$window" "$x" "$y" 280 96; then
      xdotool mouseup 1
      return 0
    fi
    xdotool mousemove --window "$window" 2 2 mouseup 1
  done
  fail "the $what button never showed a press"
}

# click_until_changes WINDOW X Y WIDTH HEIGHT WHAT: clicks at the window's point until the area
# around it changes, for a place where a second click does no more than the first (a text box
# takes the focus).
click_until_changes() {
  local window=$1 x=$2 y=$3 before try
  focus "$window"
  before=$(area "$window" "$x" "$y" "$4" "$5")
  for ((try = 0; try < 12; ++try)); do
    xdotool mousemove --window "$window" "$x" "$y" click 1
    changes 5 "$before" "$window" "$x" "$y" "$4" "$5" && return 0
  done
  fail "$6 never changed on a click"
}
