#!/usr/bin/env bash
# Installs what is missing (as root), builds the 64-bit Windows build and starts
# Lumivista in its sandbox: a Wine prefix of its own in build/win64/sandbox, seeded with a
# Windows XP shell configuration when it is new (or with --reseed).
# Without a display it starts its own Xvfb, saves a screenshot after a few seconds to
# build/win64/sandbox-screenshot.png and stops what it started; with one it waits until
# the program exits.
#   tools/sandbox.sh [--reseed] [--wait SECONDS] [-- PROGRAM-ARGUMENTS...]
set -euo pipefail
cd "$(dirname "$0")/.."
reseed=0
wait_seconds=6
while [ $# -gt 0 ]; do
    case $1 in
        --reseed) reseed=1; shift ;;
        --wait) wait_seconds=$2; shift 2 ;;
        --) shift; break ;;
        -h|--help) sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "unknown option $1 (see --help)" >&2; exit 2 ;;
    esac
done

if [ "$(id -u)" = 0 ]; then
    tools/install-packages.sh
fi
cmake --preset win64 -DLUMIVISTA_WERROR=ON >build-configure.log 2>&1 || { cat build-configure.log; exit 1; }
rm -f build-configure.log
cmake --build --preset win64

BUILD_DIR=$PWD/build/win64
. tools/wine/env.sh
bin=$BUILD_DIR/bin
sandbox=$BUILD_DIR/sandbox
screenshot=$BUILD_DIR/sandbox-screenshot.png

# What this script started, ended in reverse order on the way out (by pid, nothing else).
xvfb_pid=
shell_pid=
program_pid=
server_started=0
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    [ -n "$shell_pid" ] && kill "$shell_pid" 2>/dev/null || true
    if [ $server_started = 1 ]; then
        WINEPREFIX=$sandbox "$WINESERVER" -k >/dev/null 2>&1 || true
    fi
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
trap 'exit 130' INT TERM

headless=0
if [ -z "${DISPLAY:-}" ]; then
    headless=1
    wine_start_xvfb 120 199 1024x768x24 "$WINE_ROOT/sandbox-xvfb.log" || { echo "could not start Xvfb" >&2; exit 1; }
    xvfb_pid=$XVFB_PID
    export DISPLAY=$XVFB_DISPLAY
    echo "No display: started Xvfb on $DISPLAY"
fi

if [ $reseed = 1 ] && [ -d "$sandbox" ]; then
    WINEPREFIX=$sandbox "$WINESERVER" -k >/dev/null 2>&1 || true
    rm -rf "$sandbox"
fi
wine_ensure_prefix "$sandbox"
export WINEPREFIX=$sandbox
wine_ensure_server "$sandbox"
server_started=1

if [ ! -f "$sandbox/.seeded" ]; then
    echo "Seeding the sandbox prefix $sandbox"
    "$WINE64" "$bin/lvseed.exe" </dev/null | tr -d '\r' | sed 's/^/  /'
    [ "${PIPESTATUS[0]}" = 0 ] || { echo "seeding failed" >&2; exit 1; }
    touch "$sandbox/.seeded"
fi

if [ -f "$bin/standin_shell.exe" ]; then
    "$WINE64" "$bin/standin_shell.exe" </dev/null >"$WINE_ROOT/sandbox-shell.log" 2>&1 &
    shell_pid=$!
    echo "Started the stand-in shell (desktop and taskbar), pid $shell_pid"
    sleep 1
fi

echo "Starting lumivista.exe in the sandbox"
if [ $headless = 1 ]; then
    "$WINE64" "$bin/lumivista.exe" "$@" </dev/null >"$WINE_ROOT/sandbox-program.log" 2>&1 &
    program_pid=$!
    sleep "$wait_seconds"
    if import -display "$DISPLAY" -window root "$screenshot" 2>/dev/null; then
        echo "Screenshot of the screen after ${wait_seconds}s: $screenshot"
    else
        echo "Could not take a screenshot (imagemagick's import)" >&2
    fi
    kill -0 "$program_pid" 2>/dev/null || { program_pid=; echo "lumivista.exe had already ended"; }
    echo "Stopping what the sandbox started"
else
    "$WINE64" "$bin/lumivista.exe" "$@" </dev/null &
    program_pid=$!
    wait "$program_pid" || true
    program_pid=
    echo "lumivista.exe ended"
fi
