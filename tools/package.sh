#!/usr/bin/env bash
# Makes a release of Lumivista on Linux: a zip of the 64-bit and the 32-bit programs, each
# with its companion library, the help file and the "Skins" folder beside it, and a Windows
# installer (.msi, built with Debian's wixl) for each. Output in build/package/.
#
#   tools/package.sh                      release builds of both, zip and both installers
#   tools/package.sh --arch x64 --from build/win64
#                                         the installer of an existing 64-bit build tree only
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
arches=(x64 x86)
from=""
out=$root/build/package
while [ $# -gt 0 ]; do
    case $1 in
        --arch) arches=("$2"); shift 2 ;;
        --from) from=$(realpath "$2"); shift 2 ;;
        --out) out=$(realpath -m "$2"); shift 2 ;;
        *) echo "usage: $0 [--arch x64|x86] [--from BUILD_DIR] [--out DIR]" >&2; exit 2 ;;
    esac
done
for tool in wixl msiinfo msibuild; do
    command -v $tool >/dev/null || { echo "$tool is missing: run tools/install-packages.sh" >&2; exit 1; }
done
version=$(sed -n 's/^project(Lumivista VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
msi_version=$version.0
mkdir -p "$out"

preset_of() { [ "$1" = x64 ] && echo win64 || echo win32; }

build_tree() { # ARCH -> prints the build tree holding the programs
    local arch=$1
    if [ -n "$from" ]; then
        echo "$from"
        return
    fi
    local tree=$root/build/release-$(preset_of "$arch")
    cmake --preset "$(preset_of "$arch")" -B "$tree" -DCMAKE_BUILD_TYPE=Release -DLUMIVISTA_TESTS=OFF \
        -DLUMIVISTA_RUN_TESTS=OFF >"$out/configure-$arch.log" 2>&1 || { cat "$out/configure-$arch.log" >&2; exit 1; }
    cmake --build "$tree" --target lumivista LVStartBtn >"$out/build-$arch.log" 2>&1 ||
        { tail -50 "$out/build-$arch.log" >&2; exit 1; }
    echo "$tree"
}

# One component per staged file, in a directory of the same name below INSTALLDIR; a GUID
# derived from the path keeps it stable between builds (wixl's Guid="*").
files_fragment() { # STAGE ARCH
    local stage=$1 win64=no n=0 folders=0 refs=""
    [ "$2" = x64 ] && win64=yes
    echo '<?xml version="1.0" encoding="utf-8"?>'
    echo '<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi"><Fragment><DirectoryRef Id="INSTALLDIR">'
    folder_entries "$stage" ""
    echo "</DirectoryRef><ComponentGroup Id=\"ProgramFiles\">$refs</ComponentGroup></Fragment></Wix>"
}

# The components of a staged folder's files, then its folders; n, folders, refs and win64
# are files_fragment's.
folder_entries() { # STAGE RELATIVE_FOLDER
    local at=$1${2:+/$2} name
    while IFS= read -r name; do
        n=$((n + 1))
        echo "<Component Id=\"File$n\" Guid=\"*\" Win64=\"$win64\"><File Id=\"File$n\" Name=\"$name\" KeyPath=\"yes\" Source=\"${2:+$2/}$name\"/></Component>"
        refs+="<ComponentRef Id=\"File$n\"/>"
    done < <(find "$at" -mindepth 1 -maxdepth 1 -type f -printf '%f\n' | LC_ALL=C sort)
    while IFS= read -r name; do
        folders=$((folders + 1))
        echo "<Directory Id=\"Folder$folders\" Name=\"$name\">"
        folder_entries "$1" "${2:+$2/}$name"
        echo "</Directory>"
    done < <(find "$at" -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | LC_ALL=C sort)
}

# The program keeps its work files in its own folder when it has no other home: they go
# with it at uninstall, and so does the folder. wixl has no RemoveFile element, so the
# rows are added to the table afterwards.
add_work_file_removal() { # MSI
    local msi=$1 dir
    dir=$(mktemp -d)
    msiinfo export "$msi" RemoveFile >"$dir/RemoveFile.idt"
    local row
    for row in "WorkIcon	File1	TempIcon.ico	INSTALLDIR	2" "WorkText	File1	TempIcon.txt	INSTALLDIR	2" \
               "WorkDefaults	File1	Defaults.txt	INSTALLDIR	2" "WorkTest	File1	test.\$\$\$	INSTALLDIR	2" \
               "InstallFolder	File1		INSTALLDIR	2"; do
        printf '%s\r\n' "$row" >>"$dir/RemoveFile.idt"
    done
    msibuild "$msi" -i "$dir/RemoveFile.idt"
    rm -rf "$dir"
}

staged=()
for arch in "${arches[@]}"; do
    tree=$(build_tree "$arch")
    stage=$out/stage-$arch
    rm -rf "$stage"
    cmake --install "$tree" --prefix "$stage" >/dev/null
    files_fragment "$stage" "$arch" >"$out/files-$arch.wxs"
    msi=$out/Lumivista-$version-$arch.msi
    (cd "$stage" && wixl -a "$arch" -D Arch="$arch" -D Version="$msi_version" -o "$msi" \
        "$root/packaging/Lumivista.wxs" "$out/files-$arch.wxs" 2>&1 | grep -v -e CRITICAL -e '^$' >&2 || true)
    [ -f "$msi" ] || { echo "wixl made no installer for $arch" >&2; exit 1; }
    add_work_file_removal "$msi"
    staged+=("$arch")
    echo "$msi"
done

if [ ${#staged[@]} = 2 ]; then
    zipdir=$(mktemp -d)
    cp -r "$out/stage-x64" "$zipdir/Lumivista (64-bit)"
    cp -r "$out/stage-x86" "$zipdir/Lumivista (32-bit)"
    zip=$out/Lumivista-$version-windows.zip
    rm -f "$zip"
    (cd "$zipdir" && cmake -E tar cf "$zip" --format=zip "Lumivista (64-bit)" "Lumivista (32-bit)")
    rm -rf "$zipdir"
    echo "$zip"
fi
