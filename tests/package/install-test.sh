#!/usr/bin/env bash
# The 64-bit installer on a clean machine (a fresh copy of the build tree's Wine prefix):
# install per machine and check that Program Files holds exactly what the release stages
# (the program, its companion library, the help file, the "Skins" folder); start the
# program from there and drive it (package_installed_tests.exe: "Help Topics" and "Load
# Skin" find the files beside it); uninstall, and check that nothing the installer added is
# left while the user's settings stay; then once more, asking the uninstall to remove the
# settings.
#   install-test.sh BUILD_DIR
set -euo pipefail
BUILD_DIR=$1
here=$(cd "$(dirname "$0")/../.." && pwd)
. "$here/tools/wine/env.sh"

out=$WINE_ROOT/package-test
rm -rf "$out"
"$here/tools/package.sh" --arch x64 --from "$BUILD_DIR" --out "$out/dist" >/dev/null
msi=$(ls "$out"/dist/Lumivista-*-x64.msi)
stage=$out/dist/stage-x64

prefix=$out/prefix
wine_ensure_prefix "$WINE_ROOT/prefix" # makes the template when needed
cp -a "$WINE_ROOT/template" "$prefix"
export WINEPREFIX=$prefix
xvfb_pid=
trap '"$WINESERVER" -k >/dev/null 2>&1 || true; [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true' EXIT
wine_use_harness_display
if [ -z "${DISPLAY:-}" ]; then
    # Run on its own, outside the test session: a display of its own for the program.
    wine_start_xvfb 120 199 1024x768x24 "$out/xvfb.log" || { echo "FAIL: could not start Xvfb" >&2; exit 1; }
    xvfb_pid=$XVFB_PID
    export DISPLAY=$XVFB_DISPLAY
fi
"$WINESERVER" -p30 </dev/null >/dev/null 2>&1 || true

winpath() { echo "Z:$1" | tr / '\\'; }
wine() { "$WINE64" "$@" </dev/null 2>/dev/null | tr -d '\r'; }
fail() { echo "FAIL: $*" >&2; exit 1; }
installed="$prefix/drive_c/Program Files/Lumivista"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
shortcuts() { find "$prefix/drive_c" -path '*Start Menu*' -iname 'Lumivista*' 2>/dev/null; }
settings_exist() { wine reg query 'HKCU\Software\Oakhollow\Lumivista' | grep -q RunSilent; }

install_and_run() { # [drive]: also drive the installed program's help and skins
    wine msiexec /i "$(winpath "$msi")" /qn >/dev/null || fail "msiexec /i"
    [ -f "$installed/lumivista.exe" ] && [ -f "$installed/LVStartBtn.dll" ] || fail "program files not installed"
    # Everything the release stages, byte for byte, and nothing else.
    diff -r "$stage" "$installed" >&2 || fail "Program Files does not hold what the release stages"
    for file in LUMIVIST.chm Skins/Harbor.SKN Skins/Meadow.SKN; do
        [ -f "$installed/$file" ] || fail "$file not installed"
    done
    if [ "${1:-}" = drive ]; then
        LUMIVISTA_INSTALLED='C:\Program Files\Lumivista' timeout 240 "$WINE64" \
            "$(winpath "$BUILD_DIR/bin/package_installed_tests.exe")" </dev/null 2>/dev/null | tr -d '\r' >"$out/driven.log" ||
            { cat "$out/driven.log" >&2; fail "the installed program's help or skins"; }
    fi
    [ -n "$(shortcuts)" ] || fail "no Start-menu shortcut"
    wine reg query "$uninstall_key" /s | grep -q 'DisplayName.*Lumivista' || fail "no uninstall entry"
    # A start that only loads, saves its settings and ends.
    timeout 120 "$WINE64" 'C:\Program Files\Lumivista\lumivista.exe' /x /s </dev/null >/dev/null 2>&1 ||
        fail "the installed program did not run"
    settings_exist || fail "the installed program wrote no settings"
}

uninstall_and_check() { # extra msiexec arguments
    wine msiexec /x "$(winpath "$msi")" /qn "$@" >/dev/null || fail "msiexec /x"
    [ ! -e "$installed" ] || fail "left in Program Files: $(ls -A "$installed" | tr '\n' ' ')"
    [ -z "$(shortcuts)" ] || fail "shortcut left: $(shortcuts)"
    ! wine reg query "$uninstall_key" /s | grep -q 'DisplayName.*Lumivista' || fail "uninstall entry left"
    ! wine reg query 'HKLM\Software\Oakhollow' | grep -q . || fail "installer's registry key left"
}

install_and_run drive
uninstall_and_check
settings_exist || fail "the user's settings were removed without being asked"

install_and_run
uninstall_and_check REMOVESETTINGS=1
! settings_exist || fail "REMOVESETTINGS=1 left the settings"
echo "installed, ran, uninstalled: nothing left"
