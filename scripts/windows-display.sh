# Sourced by the Windows checks. start_display SIZE LOG starts a virtual display of its own and
# exports DISPLAY: CF_DISPLAY (":N") names its number, else the first free one from :99 up is
# taken. stop_display ends it. A number that another display holds is never used.
display_pid=

start_display() {
  local size=$1 log=$2 fixed=${CF_DISPLAY:-} number=99
  fixed=${fixed#:}
  [[ -n $fixed ]] && number=$fixed
  local ready=$log.number
  while ((number < 200)); do
    if [[ -n $fixed || ! -e /tmp/.X$number-lock ]]; then
      rm -f "$ready"
      # The server writes its number once it takes connections, or ends when the number is
      # taken; either way the wait below is short.
      Xvfb ":$number" -screen 0 "${size}x24" -nolisten tcp -displayfd 3 3>"$ready" >"$log" 2>&1 &
      display_pid=$!
      local i
      for ((i = 0; i < 300; i++)); do
        [[ -s $ready ]] && break
        kill -0 "$display_pid" 2>/dev/null || break
        sleep 0.1
      done
      if [[ -s $ready ]] && kill -0 "$display_pid" 2>/dev/null; then
        export DISPLAY=:$number
        return 0
      fi
      stop_display
      if [[ -n $fixed ]]; then
        echo "windows: no virtual display on :$fixed: $(cat "$log")" >&2
        return 1
      fi
    fi
    number=$((number + 1))
  done
  echo "windows: no free display number" >&2
  return 1
}

stop_display() {
  [[ -n $display_pid ]] || return 0
  kill "$display_pid" 2>/dev/null || true
  wait "$display_pid" 2>/dev/null || true
  display_pid=
}
