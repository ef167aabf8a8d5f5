#!/usr/bin/env bash
# windows-smoke.sh ZIP: unpacks the Windows zip into a folder whose name is not ASCII and runs the
# packed programs under Wine as a user whose name is not ASCII either: the server must answer,
# keep its data in that user's application-data folder and stop on Ctrl+C; the game must start
# and draw its window, then play a match against the Linux game (windows-match.sh). The virtual
# display is the caller's (DISPLAY).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
zip_file=$(realpath "$1")
user="Jürgen Ødegård"
work=$root/build/windows/smoke
unpacked="$work/Spiele für $user"
rm -rf "$work"
mkdir -p "$unpacked"
(cd "$unpacked" && cmake -E tar xf "$zip_file")
bin=$(find "$unpacked" -mindepth 2 -maxdepth 2 -type d -name bin)

export WINEPREFIX=$root/build/windows/wine-user WINEDEBUG=-all SDL_AUDIODRIVER=dummy USER=$user
# Wine reads the user name and the file names as UTF-8 only under a UTF-8 locale.
export LOGNAME=$user LC_ALL=C.UTF-8
if [[ ! -f $WINEPREFIX/system.reg ]]; then
  wineboot --init >/dev/null 2>&1
  wineserver --wait
fi
appdata="$WINEPREFIX/drive_c/users/$user/AppData/Roaming"

fail() {
  echo "windows: $*" >&2
  exit 1
}

# The zip's top holds the guide: how to start the game, register and play together.
guide=$(dirname "$bin")/README.txt
[[ -f $guide ]] || fail "the zip has no README.txt beside bin"
for part in 'bin\cubefall.exe' 'Register' 'orvane-server.exe --bind 0.0.0.0' '25500' '25580'; do
  grep -qF "$part" "$guide" || fail "README.txt does not say $part"
done
grep -q $'\r$' "$guide" || fail "README.txt has no Windows line ends"

server=$bin/orvane-server.exe
wine "$server" --version | grep -q . || fail "orvane-server --version printed nothing"
if wine "$server" --no-such-option >/dev/null 2>&1; then fail "a bad option was accepted"; fi

# A free port: the kernel's choice for a socket that is closed at once.
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
rm -rf "$appdata/orvane-server"
wine "$server" --port "$port" --web-port 0 --login-salt-a c2FsdA== >"$work/server.log" 2>&1 &
server_pid=$!
up=0
for _ in $(seq 1 100); do
  if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
    up=1
    break
  fi
  sleep 0.2
done
[[ $up == 1 ]] || { cat "$work/server.log" >&2; fail "the server never answered on port $port"; }
ls "$appdata/orvane-server/"* >/dev/null 2>&1 || fail "no data in $appdata/orvane-server"
kill -INT "$server_pid"
for _ in $(seq 1 50); do
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.2
done
if kill -0 "$server_pid" 2>/dev/null; then
  kill -KILL "$server_pid"
  fail "the server did not stop on Ctrl+C"
fi
grep -q "stopping" "$work/server.log" || fail "the server did not stop cleanly: $(cat "$work/server.log")"
echo "orvane-server.exe: answered on port $port, data in the user's folder, stopped on Ctrl+C"

if [[ -f $bin/cubefall.exe ]]; then
  scripts/windows-game-smoke.sh "$bin/cubefall.exe" "$work" "$appdata"
  scripts/windows-match.sh "$bin/cubefall.exe" "$root/build/release/bin" "$work/match"
fi
