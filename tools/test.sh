#!/usr/bin/env bash
# Installs what is missing, builds the 64-bit Windows build and runs every test under
# Wine. Prints CTest's summary; fails when a test fails or none ran.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" = 0 ]; then
    tools/install-packages.sh
fi
cmake --preset win64 -DLUMIVISTA_WERROR=ON >build-configure.log 2>&1 || { cat build-configure.log; exit 1; }
rm -f build-configure.log
cmake --build --preset win64
# Each run starts from a fresh copy of the prepared prefix.
rm -rf build/win64/wine/prefix
ctest --preset win64 -j2
