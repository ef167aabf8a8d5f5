#!/usr/bin/env bash
# Cross-builds the Windows programs with MinGW-w64, runs the tests under Wine, packs the zip and
# runs the packed programs under Wine on a virtual display, up to a match against the Linux game.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
# shellcheck source=scripts/windows-display.sh
source scripts/windows-display.sh

echo "== windows libraries"
scripts/windows-deps.sh

echo "== windows build"
cmake --preset windows -DCF_WERROR=ON >/dev/null
cmake --build --preset windows

# Wine keeps its state in prefixes of this tree's own, so that nothing outside the build folder
# changes and no other Wine user shares them, and is never asked to install its .NET and HTML
# parts. A Wine server left by an interrupted run would still hold that run's display: each is
# ended before and after the check, however the check ends, and so is the display.
export WINEDEBUG=-all SDL_AUDIODRIVER=dummy WINEDLLOVERRIDES="mscoree=;mshtml="
prefixes=("$root/build/windows/wine" "$root/build/windows/wine-user")
end_wine() {
  local prefix
  for prefix in "${prefixes[@]}"; do
    [[ -d $prefix ]] && WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
  done
}
trap 'end_wine; stop_display' EXIT
end_wine
export WINEPREFIX=${prefixes[0]}
if [[ ! -f $WINEPREFIX/system.reg ]]; then
  echo "== wine prefix"
  env -u DISPLAY wineboot --init >/dev/null 2>&1
  wineserver --wait
fi

echo "== windows tests"
env -u DISPLAY ctest --preset windows

echo "== windows package"
rm -f build/windows/cubefall-*.zip
(cd build/windows && cpack -G ZIP >/dev/null)
zip_file=$(ls build/windows/cubefall-*.zip)
echo "$zip_file"

# The match's other side: the Linux game and server.
echo "== linux programs"
cmake --preset release -DCF_WERROR=ON >/dev/null
cmake --build --preset release --target cf_play

echo "== windows programs"
start_display 3840x1000 "$root/build/windows/display.log"
scripts/windows-smoke.sh "$zip_file"
