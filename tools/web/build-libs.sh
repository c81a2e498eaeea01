#!/usr/bin/env bash
# Builds the libraries of the web build for WebAssembly from their Debian source packages, once:
# SDL2, freetype, SDL2_ttf, SDL2_image (its own PNG reader and writer), Box2D, SQLite, libsodium,
# and nlohmann-json's headers. SQLite locks its files exclusively: a page is the store's only
# user, and so the write-ahead log keeps its index in memory rather than in a shared-memory file.
# The result lives in a cache folder (FERROWIN_WEB_CACHE, by default ~/.cache/ferrowin-web) under
# a name made of the packages' versions and this recipe, so a later build, another work tree or CI
# reuses it; a changed version or recipe builds anew. Prints the prefix on its last line.
set -euo pipefail
cache=${FERROWIN_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/ferrowin-web}
jobs=${JOBS:-4}
packages=(libsdl2 freetype libsdl2-ttf libsdl2-image box2d sqlite3 libsodium)

versions=""
for p in "${packages[@]}"; do
  v=$(apt-cache showsrc "$p" 2>/dev/null | awk '/^Version:/ { print $2; exit }')
  [[ -n "$v" ]] || { echo "no Debian source package '$p' (is there a deb-src entry? make web adds one)" >&2; exit 1; }
  versions+="$p=$v "
done
# The recipe (this script) is part of the name: a changed recipe builds anew.
key=$(printf '%s emcc-%s %s' "$versions" "$(emcc --version | head -1 | awk '{ print $NF }')" \
  "$(sha1sum <"$0")" | sha1sum | cut -c1-12)
prefix="$cache/libs-$key"
if [[ -f "$prefix/.complete" ]]; then echo "$prefix"; exit 0; fi

export NODE_PATH=/usr/share/nodejs NODE_OPTIONS=--no-experimental-fetch
flags="-O2"
work="$cache/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix/include" "$prefix/lib"
cd "$work"
echo "Fetching the Debian sources of: ${packages[*]}" >&2
apt-get source -qq "${packages[@]}" >log-source.txt 2>&1 || { cat log-source.txt >&2; exit 1; }
dir() { find . -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }

cmake_lib() {  # name, source folder, cmake options...
  local name=$1 src=$2
  shift 2
  echo "Building $name" >&2
  emcmake cmake -S "$src" -B "build-$name" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" "$@" >"log-$name.txt" 2>&1 &&
    cmake --build "build-$name" -j "$jobs" >>"log-$name.txt" 2>&1 &&
    cmake --install "build-$name" >>"log-$name.txt" 2>&1 || { tail -40 "log-$name.txt" >&2; exit 1; }
}

cmake_lib sdl2 "$(dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
cmake_lib freetype "$(dir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_lib sdl2_ttf "$(dir libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
cmake_lib sdl2_image "$(dir libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
  -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_BMP=OFF
cmake_lib box2d "$(dir box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF

echo "Building sqlite3" >&2
(cd "$(dir sqlite3)" && mkdir -p bld && cd bld && ../configure --disable-tcl >../../log-sqlite3.txt 2>&1 &&
  make BCC=gcc sqlite3.c sqlite3.h >>../../log-sqlite3.txt 2>&1 &&
  emcc $flags -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_DQS=0 \
    -DSQLITE_DEFAULT_LOCKING_MODE=1 -c sqlite3.c -o sqlite3.o &&
  emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o && cp sqlite3.h "$prefix/include/") ||
  { tail -40 log-sqlite3.txt >&2; exit 1; }

echo "Building libsodium" >&2
(cd "$(dir libsodium)" && ./autogen.sh -s >../log-sodium.txt 2>&1 &&
  emconfigure ./configure --prefix="$prefix" --disable-shared --enable-static --disable-ssp --disable-asm \
    --without-pthreads --disable-pie CFLAGS="$flags" >>../log-sodium.txt 2>&1 &&
  emmake make -j "$jobs" >>../log-sodium.txt 2>&1 && emmake make install >>../log-sodium.txt 2>&1) ||
  { tail -40 log-sodium.txt >&2; exit 1; }

cp -r /usr/include/nlohmann "$prefix/include/"
printf '%s\n' "$versions" >"$prefix/.complete"
cd "$cache" && rm -rf "$work"
echo "$prefix"
