#!/usr/bin/env bash
# Runs a Windows program of the build under 64-bit Wine, in the build tree's prefix.
# CMake uses it as the cross-compiling emulator: run.sh --build BUILD_DIR PROGRAM [ARGS...]
#   --fresh        run in a new copy of the template prefix, removed afterwards (a clean machine)
#   --own-display  on an X server of its own too, so that its windows and what it reads off
#                  the screen meet no other test's
set -euo pipefail
fresh=0
own_display=0
while [ $# -gt 0 ]; do
    case $1 in
        --build) BUILD_DIR=$2; shift 2 ;;
        --fresh) fresh=1; shift ;;
        --own-display) own_display=1; shift ;;
        *) break ;;
    esac
done
. "$(dirname "$0")/env.sh"

cleanup=()
trap 'for step in "${cleanup[@]}"; do eval "$step"; done' EXIT
if [ $fresh = 1 ]; then
    prefix=$(mktemp -d "$WINE_ROOT/fresh.XXXXXX")
    rmdir "$prefix"
    cleanup+=('WINEPREFIX=$prefix "$WINESERVER" -k >/dev/null 2>&1 || true; rm -rf "$prefix"')
else
    prefix=$WINE_ROOT/prefix
fi
wine_ensure_prefix "$prefix"
export WINEPREFIX=$prefix
if [ $own_display = 1 ]; then
    wine_start_xvfb 200 299 1280x1024x24 /dev/null || { echo "could not start Xvfb" >&2; exit 1; }
    export DISPLAY=$XVFB_DISPLAY
    own_xvfb=$XVFB_PID
    cleanup+=('kill "$own_xvfb" 2>/dev/null || true')
else
    wine_use_harness_display
fi
wine_ensure_server "$prefix"
# The program's output reaches the caller through a file, not directly: a Wine helper
# process that the program starts (the desktop process, a service) inherits its output
# and may live on for minutes after it, and CTest waits until every holder of its pipe
# lets go. A stop of this script stops the program too.
out=$(mktemp "$TMPDIR/run-output.XXXXXX")
"$WINE64" "$@" >"$out" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; cat "$out"; rm -f "$out"; exit 143' TERM INT
rc=0
wait "$pid" || rc=$?
cat "$out"
rm -f "$out"
exit $rc
