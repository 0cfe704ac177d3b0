#!/usr/bin/env bash
# Runs a Windows program of the build under 64-bit Wine, in the build tree's prefix.
# CMake uses it as the cross-compiling emulator: run.sh --build BUILD_DIR PROGRAM [ARGS...]
#   --fresh   run in a new copy of the template prefix, removed afterwards (a clean machine)
set -euo pipefail
fresh=0
while [ $# -gt 0 ]; do
    case $1 in
        --build) BUILD_DIR=$2; shift 2 ;;
        --fresh) fresh=1; shift ;;
        *) break ;;
    esac
done
. "$(dirname "$0")/env.sh"

if [ $fresh = 1 ]; then
    prefix=$(mktemp -d "$WINE_ROOT/fresh.XXXXXX")
    rmdir "$prefix"
    trap 'WINEPREFIX=$prefix "$WINESERVER" -k >/dev/null 2>&1 || true; rm -rf "$prefix"' EXIT
else
    prefix=$WINE_ROOT/prefix
fi
wine_ensure_prefix "$prefix"
export WINEPREFIX=$prefix
wine_use_harness_display
wine_ensure_server "$prefix"
if [ $fresh = 1 ]; then
    "$WINE64" "$@"
else
    exec "$WINE64" "$@"
fi
