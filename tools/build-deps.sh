#!/usr/bin/env bash
# Fetches Debian's sources of libjpeg-turbo, zlib, minizip and googletest and cross-builds
# libjpeg-turbo, zlib and minizip (zip and unzip, for look files) for one MinGW target.
# Everything lands under DEPS_DIR and is reused on later runs:
#   DEPS_DIR/src/libjpeg-turbo-*/   DEPS_DIR/src/zlib-*/   DEPS_DIR/src/minizip-*/
#   DEPS_DIR/src/googletest-*/      DEPS_DIR/TRIPLE/ (install)
# Debian builds minizip from a source package of its own, which carries Debian's fixes of
# minizip; zlib's own source tree holds an older copy in contrib/minizip, left unused.
# Usage: build-deps.sh TRIPLE DEPS_DIR
set -euo pipefail
triple=$1
deps=$(mkdir -p "$2" && cd "$2" && pwd)
here=$(cd "$(dirname "$0")/.." && pwd)
src=$deps/src
mkdir -p "$src"

fetch() { # fetch PACKAGE: unpacked Debian source tree, once
    local pkg=$1
    if ! ls -d "$src/$pkg"-*/ >/dev/null 2>&1; then
        (cd "$src" && apt-get source -qq "$pkg" >/dev/null 2>"$src/$pkg.fetch.log") || {
            echo "apt-get source $pkg failed (is a deb-src entry configured? tools/install-packages.sh adds one):" >&2
            cat "$src/$pkg.fetch.log" >&2
            exit 1
        }
    fi
    ls -d "$src/$pkg"-*/ | head -1
}

jpeg_src=$(fetch libjpeg-turbo)
zlib_src=$(fetch zlib)
minizip_src=$(fetch minizip)
fetch googletest >/dev/null

install=$deps/$triple
if [ ! -f "$install/.built" ]; then
    build=$deps/build-libjpeg-$triple
    rm -rf "$build" "$install"
    cmake -S "$jpeg_src" -B "$build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$here/cmake/toolchain-$triple.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$install" \
        -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_JPEG8=OFF \
        -DCMAKE_POLICY_DEFAULT_CMP0091=NEW >"$deps/libjpeg-$triple.log" 2>&1
    cmake --build "$build" >>"$deps/libjpeg-$triple.log" 2>&1
    cmake --install "$build" >>"$deps/libjpeg-$triple.log" 2>&1
    touch "$install/.built"
    rm -rf "$build"
fi

# zlib and minizip: a handful of C files each, compiled as they are (their own build
# systems would rename files in the source trees, which the host's fuzz build also
# compiles). Only what zip and unzip need: no gz* streams, no encryption, and no stdio
# file layer beyond what ioapi.c defines (the program reads and writes looks in memory).
if [ ! -f "$install/.built-minizip" ]; then
    build=$deps/build-minizip-$triple
    log=$deps/minizip-$triple.log
    rm -rf "$build"
    : >"$log"
    mkdir -p "$build/zlib" "$build/minizip" "$install/lib" "$install/include/minizip"
    run() { "$@" >>"$log" 2>&1 || { echo "building zlib and minizip failed ($*):" >&2; cat "$log" >&2; exit 1; }; }
    for f in adler32 compress crc32 deflate inffast inflate inftrees trees uncompr zutil; do
        run "$triple-gcc" -O2 -c "$zlib_src/$f.c" -o "$build/zlib/$f.o"
    done
    run "$triple-ar" rcs "$install/lib/libz.a" "$build"/zlib/*.o
    for f in ioapi unzip zip; do
        run "$triple-gcc" -O2 -DNOCRYPT -DNOUNCRYPT -DUSE_FILE32API -I"$zlib_src" -c "$minizip_src/$f.c" \
            -o "$build/minizip/$f.o"
    done
    run "$triple-ar" rcs "$install/lib/libminizip.a" "$build"/minizip/*.o
    cp "$zlib_src/zlib.h" "$zlib_src/zconf.h" "$install/include/"
    cp "$minizip_src/ioapi.h" "$minizip_src/unzip.h" "$minizip_src/zip.h" "$install/include/minizip/"
    touch "$install/.built-minizip"
    rm -rf "$build"
fi
