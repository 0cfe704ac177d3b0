#!/usr/bin/env bash
# Fetches Debian's sources of libjpeg-turbo and googletest and cross-builds libjpeg-turbo
# for one MinGW target. Everything lands under DEPS_DIR and is reused on later runs:
#   DEPS_DIR/src/libjpeg-turbo-*/   DEPS_DIR/src/googletest-*/   DEPS_DIR/TRIPLE/ (install)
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
