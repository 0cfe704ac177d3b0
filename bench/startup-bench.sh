#!/usr/bin/env bash
# The start-up benchmark under Wine: builds what it needs, prepares two prefixes seeded
# like the sandbox (one as it is, one with 20,000 file types more, each made once and
# kept in the build tree), starts an Xvfb of its own and the stand-in shell in each, and
# runs startup_bench.exe there.
#   bench/startup-bench.sh [--build BUILD_DIR] [--rounds N] [--types N]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=build/win64
rounds=5
types=20000
while [ $# -gt 0 ]; do
    case $1 in
        --build) BUILD_DIR=$2; shift 2 ;;
        --rounds) rounds=$2; shift 2 ;;
        --types) types=$2; shift 2 ;;
        *) echo "usage: bench/startup-bench.sh [--build BUILD_DIR] [--rounds N] [--types N]" >&2; exit 2 ;;
    esac
done
cmake --build "$BUILD_DIR" --target startup_bench lvseed standin_shell >/dev/null
. tools/wine/env.sh
bin=$BUILD_DIR/bin
STRIP=${STRIP:-x86_64-w64-mingw32-strip}

# What this script started, ended on the way out (by pid, nothing else).
xvfb_pid=
shell_pid=
prefix=
cleanup() {
    [ -n "$shell_pid" ] && kill "$shell_pid" 2>/dev/null || true
    [ -n "$prefix" ] && WINEPREFIX=$prefix "$WINESERVER" -k >/dev/null 2>&1 || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
trap 'exit 130' INT TERM

wine_start_xvfb 200 299 1280x1024x24 "$WINE_ROOT/bench-xvfb.log" || { echo "could not start Xvfb" >&2; exit 1; }
xvfb_pid=$XVFB_PID
export DISPLAY=$XVFB_DISPLAY

run_in() { # NAME LVSEED-ARGUMENTS...
    local name=$1
    shift
    prefix=$WINE_ROOT/bench-$name
    wine_ensure_prefix "$prefix"
    export WINEPREFIX=$prefix
    wine_ensure_server "$prefix"
    if [ ! -f "$prefix/.seeded" ]; then
        "$WINE64" "$bin/lvseed.exe" "$@" </dev/null | tr -d '\r' | tail -1
        [ "${PIPESTATUS[0]}" = 0 ] || { echo "seeding failed" >&2; exit 1; }
        touch "$prefix/.seeded"
    fi
    # The program in a folder of its own inside the prefix, on a machine where it never ran.
    "$WINE64" reg delete 'HKCU\Software\Oakhollow' /f </dev/null >/dev/null 2>&1 || true
    rm -rf "$prefix"/drive_c/users/*/AppData/Roaming/Oakhollow
    local folder=$prefix/drive_c/bench
    rm -rf "$folder"
    mkdir -p "$folder"
    # As a release ships them: without the debug information the build tree's copies carry.
    "$STRIP" -o "$folder/lumivista.exe" "$bin/lumivista.exe"
    "$STRIP" -o "$folder/LVStartBtn.dll" "$bin/LVStartBtn.dll"
    cp "$bin/bare_window.exe" "$folder/"
    "$WINE64" "$bin/standin_shell.exe" </dev/null >/dev/null 2>&1 &
    shell_pid=$!
    sleep 1
    echo "$name:"
    "$WINE64" "$bin/startup_bench.exe" 'C:\bench' "$rounds" </dev/null | tr -d '\r'
    kill "$shell_pid" 2>/dev/null || true
    shell_pid=
    "$WINESERVER" -k >/dev/null 2>&1 || true
    prefix=
}

run_in seeded
run_in "types$types" --types "$types"
