#!/usr/bin/env bash
# Builds the libraries the browser build links (zlib, libpng, FreeType, HarfBuzz, SDL2, SDL2_ttf,
# SDL2_mixer, SQLite) with Emscripten from Debian's own source packages into one prefix.
#
#   tools/build-web-deps.sh PREFIX           build them unless they are up to date
#   tools/build-web-deps.sh --check PREFIX   only say (exit status 0) whether they are
#
# The prefix is reused while it is complete: a stamp holding this script's hash and the
# source versions marks it done, so a change to either builds it again. A lock keeps two
# builds (two checkouts, or CI beside a developer) from writing the same prefix at once.
set -euo pipefail

check_only=false
if [ "${1:-}" = --check ]; then check_only=true; shift; fi
prefix=${1:?usage: build-web-deps.sh [--check] PREFIX}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}

# The Debian source packages.
sources=(zlib libpng1.6 freetype harfbuzz libsdl2 libsdl2-ttf libsdl2-mixer sqlite3)

need_root() {
  if [ "$(id -u)" = 0 ]; then "$@"
  elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then sudo -n "$@"
  else echo "error: needs root for: $*" >&2; exit 1; fi
}

# The version apt-get source fetches, read from the name of the .dsc it would download.
source_version() {
  apt-get source --print-uris -qq "$1" 2>/dev/null | awk -v p="$1" '
    { f = $2; gsub(/\x27/, "", f) } f ~ /\.dsc$/ { sub("^" p "_", "", f); sub(/\.dsc$/, "", f); print f; exit }'
}

versions_now() {
  local v out=""
  for s in "${sources[@]}"; do
    v=$(source_version "$s")
    [ -n "$v" ] || return 1
    out="$out $s=$v"
  done
  echo "$out"
}

if $check_only; then
  [ -f "$prefix/.done" ] || exit 1
  versions=$(versions_now) || exit 1
  [ "$(cat "$prefix/.done")" = "$(sha256sum "${BASH_SOURCE[0]}" | cut -c1-16)$versions" ]
  exit
fi

mkdir -p "$prefix"
prefix=$(cd "$prefix" && pwd)
exec 9>"$prefix/.lock"
flock 9

# apt-get source reads deb-src lists. Unless the machine has its own, they are added for Debian's
# archives beside their deb entries, in files of this script's. Not for the security archive:
# mirrors and proxies that pass its indexes on do not all serve its source files.
srclist=/etc/apt/sources.list.d/vexo-deb-src.sources
srcline=/etc/apt/sources.list.d/vexo-deb-src.list
others=$(grep -lsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/* \
         | grep -vxF -e "$srclist" -e "$srcline" || true)
if [ -z "$others" ]; then
  tmp=$(mktemp -d)
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && [ "$f" != "$srclist" ] || continue
    awk -v RS= -v ORS='\n\n' '/^Types:/ && /debian-archive-keyring|debian\.org/ && !/security/' "$f" \
      | sed -e 's/^Types:.*/Types: deb-src/' >>"$tmp/sources"
  done
  grep -sE '^deb [^#]*debian\.org' /etc/apt/sources.list | grep -v security | sed 's/^deb /deb-src /' >"$tmp/list" || true
  changed=false
  for pair in "sources:$srclist" "list:$srcline"; do
    new=$tmp/${pair%%:*} target=${pair#*:}
    if [ -s "$new" ] && ! cmp -s "$new" "$target"; then
      echo "Adding Debian source lists ($target)"
      need_root cp "$new" "$target"
      changed=true
    fi
  done
  rm -rf "$tmp"
  if $changed; then need_root apt-get update -qq; fi
fi
versions=$(versions_now) || { need_root apt-get update -qq; versions=$(versions_now); } \
  || { echo "error: Debian's source packages cannot be found (${sources[*]})" >&2; exit 1; }
stamp="$(sha256sum "${BASH_SOURCE[0]}" | cut -c1-16)$versions"
if [ -f "$prefix/.done" ] && [ "$(cat "$prefix/.done")" = "$stamp" ]; then
  echo "Web libraries are up to date in $prefix"
  exit 0
fi

# "2.20.1+dfsg-2" → "2.20.1", the version the library gives itself.
upstream_version() {
  local v=${versions##* $1=}
  v=${v%% *}; v=${v#*:}; v=${v%-*}; echo "${v%%+*}"
}

started=$(date +%s)
rm -f "$prefix/.done"
# An interrupted build of the same sources goes on from the last library it finished.
work="$prefix/.work"
if [ "$(cat "$work/.stamp" 2>/dev/null)" != "$stamp" ]; then
  rm -rf "$work" "$prefix/include" "$prefix/lib" "$prefix/share"
  mkdir -p "$work"
  (cd "$work"
   for s in "${sources[@]}"; do
     echo "Fetching the source of $s"
     # As root apt downloads unsandboxed and says so; that note is all it would print.
     apt-get source -qq --download-only "$s" 2>&1 >/dev/null | grep -v 'unsandboxed' >&2 || true
     dsc="${s}_$(echo "$versions" | tr ' ' '\n' | sed -n "s/^$s=//p" | sed 's/^[0-9]*://').dsc"
     [ -f "$dsc" ] || { echo "error: apt-get source $s did not fetch $dsc" >&2; exit 1; }
     # apt has checked every file against the archive's signed index already.
     dpkg-source -x --no-check "$dsc" >/dev/null
   done)
  echo "$stamp" >"$work/.stamp"
fi
cd "$work"
built() { [ -f "$work/.built-$1" ]; }

tree() {
  local found
  found=$(find "$work" -maxdepth 1 -type d -name "$1-[0-9]*" | head -n1)
  [ -n "$found" ] || { echo "error: no unpacked source of $1 in $work" >&2; exit 1; }
  echo "$found"
}

cmake_opts=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
            -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF
            "-DCMAKE_C_FLAGS=-O2" -Wno-dev)
cmake_lib() { # name, source folder, then its options
  local name=$1 src=$2; shift 2
  built "$name" && return 0
  echo "Building $name"
  emcmake cmake -S "$src" -B "$src/build-web" "${cmake_opts[@]}" "$@" >"$src/configure.log" 2>&1 \
    || { tail -40 "$src/configure.log"; exit 1; }
  cmake --build "$src/build-web" -j "$jobs" >"$src/build.log" 2>&1 || { tail -40 "$src/build.log"; exit 1; }
  cmake --install "$src/build-web" >/dev/null
  touch "$work/.built-$name"
}

# Debian's zlib source drops the Windows files its CMake build lists; its own configure serves.
if ! built zlib; then
  echo "Building zlib"
  (cd "$(tree zlib)" && CFLAGS=-O2 emconfigure ./configure --static --prefix="$prefix" >configure.log 2>&1 \
     && emmake make -j "$jobs" install >build.log 2>&1) || { tail -40 "$(tree zlib)/build.log"; exit 1; }
  touch "$work/.built-zlib"
fi

cmake_lib libpng "$(tree libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" -DM_LIBRARY=

# Colour emoji are PNG strikes inside the font, so FreeType needs libpng.
cmake_lib FreeType "$(tree freetype)" -DFT_REQUIRE_ZLIB=ON -DFT_REQUIRE_PNG=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
  -DPNG_LIBRARY="$prefix/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$prefix/include"

cmake_lib SDL2 "$(tree libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF

# Emoji such as the keycap 7️⃣ are several characters drawn as one, which takes HarfBuzz, as in
# Debian's own SDL2_ttf. Only its shaping is used (FreeType draws), so it is built small.
cmake_lib HarfBuzz "$(tree harfbuzz)" "-DCMAKE_CXX_FLAGS=-Os -DHB_TINY" \
  -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_GOBJECT=OFF \
  -DHB_HAVE_ICU=OFF -DHB_HAVE_GRAPHITE2=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_SUBSET=OFF \
  -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIR_ft2build="$prefix/include/freetype2" \
  -DFREETYPE_INCLUDE_DIR_freetype2="$prefix/include/freetype2"

cmake_lib SDL2_ttf "$(tree libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF \
  -Dharfbuzz_LIBRARY="$prefix/lib/libharfbuzz.a" -Dharfbuzz_INCLUDE_PATH="$prefix/include/harfbuzz" \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" \
  -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"

# Every game sound is made in code and handed over as samples, so no decoder is built in.
cmake_lib SDL2_mixer "$(tree libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS=OFF \
  -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2"

# SQLite's source tree makes its one-file form with host tools first. One tab holds the file
# in memory, so there is no second process to share a WAL index with.
if ! built SQLite; then
echo "Building SQLite"
sq=$(tree sqlite3)
(cd "$sq" && mkdir -p host && cd host && ../configure --disable-tcl >configure.log 2>&1 && make -j "$jobs" sqlite3.c >make.log 2>&1) \
  || { tail -40 "$sq/host/make.log" 2>/dev/null || tail -40 "$sq/host/configure.log"; exit 1; }
emcc -O2 -c "$sq/host/sqlite3.c" -o "$work/sqlite3.o" -DSQLITE_OMIT_WAL -DSQLITE_THREADSAFE=0 \
  -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0
emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
cp "$sq/host/sqlite3.h" "$sq/host/sqlite3ext.h" "$prefix/include/" 2>/dev/null || cp "$sq/host/sqlite3.h" "$prefix/include/"
sqv=$(sed -n 's/^#define SQLITE_VERSION *"\(.*\)"/\1/p' "$prefix/include/sqlite3.h")
mkdir -p "$prefix/lib/pkgconfig"
cat >"$prefix/lib/pkgconfig/sqlite3.pc" <<EOF
prefix=$prefix
Name: SQLite
Description: SQL database engine
Version: $sqv
Libs: -L\${prefix}/lib -lsqlite3
Cflags: -I\${prefix}/include
EOF
touch "$work/.built-SQLite"
fi

# SDL2_ttf and SDL2_mixer install no pkg-config files from their CMake builds; the game's build
# finds every library through pkg-config, a static one together with what it links in turn.
write_pc() { # name, version, requires, further libraries
  cat >"$prefix/lib/pkgconfig/$1.pc" <<EOF
prefix=$prefix
Name: $1
Description: $1 built for the browser
Version: $2
Requires: $3
Libs: -L\${prefix}/lib -l$1 ${4:-}
Cflags: -I\${prefix}/include/SDL2
EOF
}
write_pc SDL2_ttf "$(upstream_version libsdl2-ttf)" "sdl2 freetype2" -lharfbuzz
write_pc SDL2_mixer "$(upstream_version libsdl2-mixer)" "sdl2"

# nlohmann/json is headers only: the host's copy serves as it is.
mkdir -p "$prefix/share/cmake"
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"

rm -rf "$work"
echo "$stamp" >"$prefix/.done"
echo "Web libraries built in $(( $(date +%s) - started )) s into $prefix"
