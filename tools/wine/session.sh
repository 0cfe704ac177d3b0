#!/usr/bin/env bash
# Starts and stops what a test run needs around it: an Xvfb of its own (a free display
# number, ended by pid: only what this script started) and the prefix's wineserver.
# Usage: session.sh start|stop BUILD_DIR
set -euo pipefail
action=$1
BUILD_DIR=$2
. "$(dirname "$0")/env.sh"
prefix=$WINE_ROOT/prefix

case $action in
start)
    wine_ensure_prefix "$prefix"
    pidfile=$WINE_ROOT/xvfb.pid
    if ! { [ -f "$pidfile" ] && kill -0 "$(cat "$pidfile")" 2>/dev/null; }; then
        if wine_start_xvfb 91 199 1280x1024x24 "$WINE_ROOT/xvfb.log"; then
            echo "$XVFB_PID" >"$pidfile"
            echo "$XVFB_DISPLAY" >"$WINE_ROOT/xvfb.display"
        fi
    fi
    [ -f "$pidfile" ] || { echo "could not start Xvfb" >&2; exit 1; }
    wine_use_harness_display
    # A server started before the display existed (test discovery runs first) would have
    # started the desktop process without one: start over with the display.
    WINEPREFIX=$prefix "$WINESERVER" -k >/dev/null 2>&1 || true
    wine_ensure_server "$prefix"
    echo "Xvfb $(cat "$WINE_ROOT/xvfb.display"), prefix $prefix"
    ;;
stop)
    WINEPREFIX=$prefix "$WINESERVER" -k >/dev/null 2>&1 || true
    if [ -f "$WINE_ROOT/xvfb.pid" ]; then
        kill "$(cat "$WINE_ROOT/xvfb.pid")" 2>/dev/null || true
        rm -f "$WINE_ROOT/xvfb.pid" "$WINE_ROOT/xvfb.display"
    fi
    ;;
*) echo "usage: session.sh start|stop BUILD_DIR" >&2; exit 2 ;;
esac
