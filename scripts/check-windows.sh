#!/usr/bin/env bash
# Cross-builds the Windows programs with MinGW-w64, runs the tests under Wine, packs the zip and
# starts the packed programs under Wine on a virtual display.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

echo "== windows libraries"
scripts/windows-deps.sh

echo "== windows build"
cmake --preset windows -DCF_WERROR=ON >/dev/null
cmake --build --preset windows

# A Wine prefix of its own, made once, so that nothing outside the build folder changes.
export WINEPREFIX=$root/build/windows/wine WINEDEBUG=-all SDL_AUDIODRIVER=dummy
if [[ ! -f $WINEPREFIX/system.reg ]]; then
  echo "== wine prefix"
  wineboot --init >/dev/null 2>&1
  wineserver --wait
fi

echo "== windows tests"
ctest --preset windows

echo "== windows package"
rm -f build/windows/cubefall-*.zip
(cd build/windows && cpack -G ZIP >/dev/null)
zip_file=$(ls build/windows/cubefall-*.zip)
echo "$zip_file"

echo "== windows programs"
scripts/windows-smoke.sh "$zip_file"
