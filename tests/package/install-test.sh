#!/usr/bin/env bash
# The 64-bit installer on a clean machine (a fresh copy of the build tree's Wine prefix):
# install per machine, start the program from where it was installed, uninstall, and check
# that nothing the installer added is left while the user's settings stay; then once more,
# asking the uninstall to remove the settings.
#   install-test.sh BUILD_DIR
set -euo pipefail
BUILD_DIR=$1
here=$(cd "$(dirname "$0")/../.." && pwd)
. "$here/tools/wine/env.sh"

out=$WINE_ROOT/package-test
rm -rf "$out"
"$here/tools/package.sh" --arch x64 --from "$BUILD_DIR" --out "$out/dist" >/dev/null
msi=$(ls "$out"/dist/Lumivista-*-x64.msi)

prefix=$out/prefix
wine_ensure_prefix "$WINE_ROOT/prefix" # makes the template when needed
cp -a "$WINE_ROOT/template" "$prefix"
export WINEPREFIX=$prefix
trap '"$WINESERVER" -k >/dev/null 2>&1 || true' EXIT
wine_use_harness_display
"$WINESERVER" -p30 </dev/null >/dev/null 2>&1 || true

winpath() { echo "Z:$1" | tr / '\\'; }
wine() { "$WINE64" "$@" </dev/null 2>/dev/null | tr -d '\r'; }
fail() { echo "FAIL: $*" >&2; exit 1; }
installed="$prefix/drive_c/Program Files/Lumivista"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
shortcuts() { find "$prefix/drive_c" -path '*Start Menu*' -iname 'Lumivista*' 2>/dev/null; }
settings_exist() { wine reg query 'HKCU\Software\Oakhollow\Lumivista' | grep -q RunSilent; }

install_and_run() {
    wine msiexec /i "$(winpath "$msi")" /qn >/dev/null || fail "msiexec /i"
    [ -f "$installed/lumivista.exe" ] && [ -f "$installed/LVStartBtn.dll" ] || fail "program files not installed"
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

install_and_run
uninstall_and_check
settings_exist || fail "the user's settings were removed without being asked"

install_and_run
uninstall_and_check REMOVESETTINGS=1
! settings_exist || fail "REMOVESETTINGS=1 left the settings"
echo "installed, ran, uninstalled: nothing left"
