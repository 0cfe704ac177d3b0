# Sourced by the Wine helpers: where a build tree keeps its Wine state, and the
# environment every Wine process of the project runs with.
#   $WINE_ROOT/template  the prepared prefix, made once per build tree
#   $WINE_ROOT/prefix    the prefix tests and the sandbox run in (a copy of the template)
#   $WINE_ROOT/tmp|home  TMPDIR and HOME, so nothing lands in the user's own
# Needs BUILD_DIR.
: "${BUILD_DIR:?BUILD_DIR must name the build tree}"
# Wine refuses a relative WINEPREFIX, and callers may name the build tree relatively.
BUILD_DIR=$(realpath -m "$BUILD_DIR")
WINE_ROOT=$BUILD_DIR/wine
WINE64=${WINE64:-/usr/lib/wine/wine64}
WINESERVER=${WINESERVER:-/usr/lib/wine/wineserver}
mkdir -p "$WINE_ROOT/tmp" "$WINE_ROOT/home"
export TMPDIR=$WINE_ROOT/tmp HOME=$WINE_ROOT/home
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko install prompts; a crash exits at once instead of opening the debugger.
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
unset WINEARCH

# The harness's own X server, when one is running for this build tree.
wine_use_harness_display() {
    local pidfile=$WINE_ROOT/xvfb.pid
    if [ -f "$pidfile" ] && kill -0 "$(cat "$pidfile")" 2>/dev/null; then
        export DISPLAY=$(cat "$WINE_ROOT/xvfb.display")
    fi
}

# Starts an Xvfb of its own on the first free display number from FIRST to LAST, and
# waits for it to take connections. Sets XVFB_PID and XVFB_DISPLAY; fails when none starts.
wine_start_xvfb() { # FIRST LAST SCREEN LOG
    local n pid
    for n in $(seq "$1" "$2"); do
        { [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ]; } && continue
        setsid Xvfb :$n -screen 0 "$3" -nolisten tcp </dev/null >"$4" 2>&1 &
        pid=$!
        for _ in $(seq 50); do
            [ -e /tmp/.X11-unix/X$n ] && break
            kill -0 $pid 2>/dev/null || break
            sleep 0.1
        done
        if [ -e /tmp/.X11-unix/X$n ] && kill -0 $pid 2>/dev/null; then
            XVFB_PID=$pid
            XVFB_DISPLAY=:$n
            return 0
        fi
    done
    return 1
}

# Wine's own caption-button font, Marlett (Debian's fonts-wine): without it every caption
# button shows as "0 1 r". This Wine reads fonts of its own only from the prefix's Fonts
# folder, and wineboot puts none there: it is copied in, also into a prefix made before the
# package was installed. Only Marlett: the package's other fonts (bitmap Courier, MS Sans
# Serif, System...) would change which faces the programs' font dialogs list first, and
# nothing here needs them.
WINE_FONTS_DIR=${WINE_FONTS_DIR:-$(dirname "$WINE64")/../../share/wine/fonts}
wine_add_caption_font() { # PREFIX
    local into=$1/drive_c/windows/Fonts
    [ -f "$WINE_FONTS_DIR/marlett.ttf" ] && [ -d "$1/drive_c" ] || return 0
    [ -f "$into/marlett.ttf" ] && return 0
    mkdir -p "$into"
    cp "$WINE_FONTS_DIR/marlett.ttf" "$into/"
}

# Creates the template prefix once, then PREFIX as a copy of it when missing; both get
# Wine's caption-button font when they lack it.
# cp -a, never hard links: Wine rewrites its registry files in place.
wine_ensure_prefix() { # PREFIX
    local prefix=$1
    (
        flock 9
        if [ ! -f "$WINE_ROOT/template/.ready" ]; then
            rm -rf "$WINE_ROOT/template"
            local saved_display=${DISPLAY-}
            unset DISPLAY
            WINEPREFIX=$WINE_ROOT/template "$WINE64" wineboot -i </dev/null >/dev/null 2>&1 || true
            # Without a window manager each hide or destroy of a top-level window waits 2 s;
            # unmanaged windows have Wine draw the frames itself.
            WINEPREFIX=$WINE_ROOT/template "$WINE64" reg add 'HKCU\Software\Wine\X11 Driver' \
                /v Managed /d N /f </dev/null >/dev/null 2>&1
            WINEPREFIX=$WINE_ROOT/template "$WINE64" reg add 'HKCU\Software\Wine\WineDbg' \
                /v ShowCrashDialog /t REG_DWORD /d 0 /f </dev/null >/dev/null 2>&1
            WINEPREFIX=$WINE_ROOT/template "$WINESERVER" -k >/dev/null 2>&1 || true
            WINEPREFIX=$WINE_ROOT/template "$WINESERVER" -w >/dev/null 2>&1 || true
            [ -n "$saved_display" ] && export DISPLAY=$saved_display
            [ -f "$WINE_ROOT/template/system.reg" ] || { echo "wineboot failed to make a prefix" >&2; exit 1; }
            touch "$WINE_ROOT/template/.ready"
        fi
        wine_add_caption_font "$WINE_ROOT/template"
        if [ ! -f "$prefix/.ready" ]; then
            rm -rf "$prefix"
            cp -a "$WINE_ROOT/template" "$prefix"
        fi
        wine_add_caption_font "$prefix"
    ) 9>"$WINE_ROOT/.lock"
}

# A persistent wineserver with its services already started, so that test processes
# neither pay the start-up nor have ctest wait on services holding their output.
# wineserver -p exits with 2 when a server of the prefix already runs: that one was
# started here too and has its services, so the wineboot round (a second or more on a
# busy machine) is paid once per server, not once per test.
wine_ensure_server() { # PREFIX
    local prefix=$1 rc=0
    WINEPREFIX=$prefix "$WINESERVER" -p30 </dev/null >/dev/null 2>&1 || rc=$?
    if [ $rc != 2 ]; then
        WINEPREFIX=$prefix setsid "$WINE64" wineboot </dev/null >/dev/null 2>&1 || true
    fi
}
