#!/usr/bin/env bash
# Installs what building, running and testing Lumivista need on Debian, and makes
# Debian's source packages reachable (the cross-built dependencies come from them).
# Idempotent: does nothing when everything is already there. Run as root.
set -euo pipefail

# zlib1g-dev: the host's zlib, with which tools/make-format-samples.sh makes the look samples
# (the program's own zlib and minizip are cross-built from Debian's sources).
# fp-utils holds chmcmd, the HTML Help compiler of the help file. fonts-wine holds Wine's own
# fonts, Marlett among them, which draws the caption buttons (tools/wine/env.sh puts it in
# each prefix): only recommended by wine, so left out by --no-install-recommends, and without
# it every caption button shows as "0 1 r".
packages=(
    cmake ninja-build g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix binutils-mingw-w64
    wine64 wine fonts-wine xvfb xauth x11-utils imagemagick nasm dpkg-dev clang-format
    clang libclang-rt-14-dev libjpeg62-turbo-dev zlib1g-dev wixl msitools fp-utils
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

sources_have_src() {
    grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/ 2>/dev/null
}

updated=0
if ! sources_have_src; then
    # Same archives and suites as the configured binary ones, for source packages.
    if ls /etc/apt/sources.list.d/*.sources >/dev/null 2>&1; then
        for f in /etc/apt/sources.list.d/*.sources; do
            grep -q '^Types:.*\bdeb\b' "$f" || continue
            sed -e 's/^Types:.*/Types: deb-src/' "$f" > "/etc/apt/sources.list.d/lumivista-src-$(basename "$f")"
        done
    fi
    if [ -f /etc/apt/sources.list ]; then
        sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list > /etc/apt/sources.list.d/lumivista-src.list
    fi
    apt-get update -qq
    updated=1
fi

if [ ${#missing[@]} -gt 0 ]; then
    [ $updated = 1 ] || apt-get update -qq
    echo "Installing: ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
