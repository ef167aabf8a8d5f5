#!/usr/bin/env bash
# Cross-builds, for 64-bit Windows, the libraries that the two programs link, from the Debian
# source packages of the versions installed here, so that both systems use the same code.
# The result in build/windows-deps/prefix is kept: a library is built again only when its
# package version, the cross toolchain or this script changes. A finished prefix is also kept in
# a cache outside the tree, under a key made of all of these, so that a fresh clone on the same
# machine takes it as it is instead of building it again.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
deps=$root/build/windows-deps
prefix=$deps/prefix
host=x86_64-w64-mingw32
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
cache=${CF_WINDOWS_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/cubefall-windows-deps}

# Binary package installed here -> the source package and version it was built from.
binaries=(libsdl2-dev libfreetype-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
          libsodium-dev libsqlite3-dev libcpp-httplib-dev libgtest-dev)
# What every library is built with, and the header-only libraries copied beside them.
toolchain=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
           mingw-w64-x86-64-dev cmake)
header_packages=(nlohmann-json3-dev libasio-dev libsimpleini-dev libcli11-dev libutfcpp-dev libfmt-dev)
versions() { dpkg-query -W -f='${Package} ${Version}\n' "$@"; }
# The files' contents only, not their paths, so that every clone computes the same sums.
build_sum=$({ cat "${BASH_SOURCE[0]}" "$root/cmake/MinGW.cmake"; versions "${toolchain[@]}"; } \
  | sha256sum | cut -c1-16)

declare -A version
for bin in "${binaries[@]}"; do
  read -r src ver < <(dpkg-query -W -f='${source:Package} ${source:Version}\n' "$bin")
  version[$src]=$ver
done
key=$({ echo "$build_sum"; versions "${binaries[@]}" "${header_packages[@]}"; } | sha256sum | cut -c1-24)
[[ -d $prefix && -f $deps/key && $(cat "$deps/key") == "$key" ]] && exit 0
rm -f "$deps/key"
mkdir -p "$cache" "$deps"
entry=$cache/$key
if [[ -d $entry ]]; then
  # A copy with fresh times, so that what was built here before against other libraries is
  # built again.
  echo "== windows libraries from $entry"
  rm -rf "$prefix" "$prefix.new" "$deps/stamps"
  cp -R "$entry" "$prefix.new"
  mv "$prefix.new" "$prefix"
  touch "$entry"
  echo "$key" >"$deps/key"
  exit 0
fi

# The system's own source list with every entry turned into a source entry, read by apt through
# private paths so that nothing of the system's configuration changes.
apt_dir=$deps/apt
apt_opts=(-o "Dir::Etc::sourcelist=$apt_dir/sources.list" -o "Dir::Etc::sourceparts=$apt_dir/sources.list.d"
          -o "Dir::State::lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache")
apt_ready=0
prepare_apt() {
  [[ $apt_ready == 1 ]] && return
  rm -rf "$apt_dir"
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  if [[ -f /etc/apt/sources.list ]]; then
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list >"$apt_dir/sources.list"
  else
    : >"$apt_dir/sources.list"
  fi
  for f in /etc/apt/sources.list.d/*.list; do
    [[ -f $f ]] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f $f ]] && sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
  done
  apt-get "${apt_opts[@]}" update -qq
  apt_ready=1
}

# fetch SOURCE: unpacks the source package into $deps/src/SOURCE and prints the folder.
fetch() {
  local src=$1 dir=$deps/src/$1
  rm -rf "$dir"
  mkdir -p "$dir"
  prepare_apt
  (cd "$dir" && apt-get "${apt_opts[@]}" source -qq "$src=${version[$src]}" >/dev/null 2>&1) ||
    { echo "Could not fetch the source of $src ${version[$src]}" >&2; exit 1; }
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n1
}

cmake_lib() {
  local dir=$1
  shift
  cmake -S "$dir" -B "$dir/cross" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/MinGW.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$dir/cross.log" 2>&1 || { tail -30 "$dir/cross.log" >&2; exit 1; }
  cmake --build "$dir/cross" -j "$jobs" >>"$dir/cross.log" 2>&1 || { tail -30 "$dir/cross.log" >&2; exit 1; }
  cmake --install "$dir/cross" >>"$dir/cross.log" 2>&1
}

build_libsdl2() { cmake_lib "$1" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF; }
build_freetype() {
  cmake_lib "$1" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}
build_libsdl2-image() {
  cmake_lib "$1" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
}
build_libsdl2-ttf() { cmake_lib "$1" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF; }
build_libsdl2-mixer() {
  cmake_lib "$1" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_SAMPLES=OFF
}
build_libsodium() {
  (cd "$1" && autoreconf -fi && ./configure --host=$host --prefix="$prefix" --disable-shared --enable-static &&
    make -j "$jobs" && make install) >"$1/cross.log" 2>&1 || { tail -30 "$1/cross.log" >&2; exit 1; }
}
build_sqlite3() {
  # The amalgamation is generated by a native build step (it needs tclsh), then compiled alone.
  (cd "$1" && ./configure >/dev/null && make sqlite3.c &&
    $host-gcc-posix -O2 -DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_LOAD_EXTENSION -c sqlite3.c -o sqlite3.o &&
    $host-ar rcs libsqlite3.a sqlite3.o) >"$1/cross.log" 2>&1 || { tail -30 "$1/cross.log" >&2; exit 1; }
  install -D -m644 "$1/libsqlite3.a" "$prefix/lib/libsqlite3.a"
  install -D -m644 -t "$prefix/include" "$1/sqlite3.h" "$1/sqlite3ext.h"
}
build_cpp-httplib() { install -D -m644 "$1/httplib.h" "$prefix/include/httplib.h"; }
build_googletest() { cmake_lib "$1" -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON -Dgtest_disable_pthreads=OFF; }

order=(libsdl2 freetype libsdl2-image libsdl2-ttf libsdl2-mixer libsodium sqlite3 cpp-httplib googletest)
mkdir -p "$deps/stamps" "$prefix/include"
rebuilt=0
for src in "${order[@]}"; do
  stamp=$deps/stamps/$src
  want="${version[$src]} $build_sum"
  # A library built against an older one below it is built again with it.
  if [[ $rebuilt == 0 && -f $stamp && $(cat "$stamp") == "$want" ]]; then
    continue
  fi
  if [[ $rebuilt == 0 ]]; then
    rm -rf "$prefix" "$deps/stamps"
    mkdir -p "$deps/stamps" "$prefix/include"
    rebuilt=1
  fi
  echo "== windows library: $src ${version[$src]}"
  dir=$(fetch "$src")
  "build_$src" "$dir"
  echo "$want" >"$stamp"
  rm -rf "$deps/src/$src"
done

# Header-only libraries, copied from this system's packages so that the cross build sees no other
# host header; copied afresh whenever the key changed, since their versions are part of it.
headers=(nlohmann asio asio.hpp SimpleIni.h CLI utf8cpp fmt)
rm -rf "$prefix/headers"
mkdir -p "$prefix/headers"
for h in "${headers[@]}"; do
  cp -r "/usr/include/$h" "$prefix/headers/"
done

# Into the cache under a name of its own first, then renamed: an entry is whole or absent, and
# a clone that finished the same key first keeps its entry. Entries unused for two weeks go.
staging=$(mktemp -d "$cache/.new.XXXXXX")
cp -R "$prefix/." "$staging/"
mv -T "$staging" "$entry" 2>/dev/null || rm -rf "$staging"
find "$cache" -mindepth 1 -maxdepth 1 -name '.new.*' -mmin +600 -exec rm -rf {} +
find "$cache" -mindepth 1 -maxdepth 1 ! -name "$key" ! -name '.new.*' -mtime +14 -exec rm -rf {} +
echo "$key" >"$deps/key"
