#!/usr/bin/env bash
# Builds the fuzz targets of the format readers, the theme-file reader, the profile-file
# editor, the companion library's reader of animated cursors, the desktop layouts' stored
# text and look files for this host (clang, libFuzzer, address and undefined-behaviour
# sanitizers) and runs them for a bounded time shared equally between them, seeded from the
# corpus of tests/formats (theme files and the profile-file editor: tests/themes; look
# manifests: tests/formats/look-manifests). Inputs stay small here, for speed; what readers
# take of hostile files at their full size is the reader_budget_tests' matter (tests/fuzz).
# The look reader runs over zlib and minizip compiled from the Debian sources that
# tools/build-deps.sh fetched into DEPS_DIR (build/deps by default).
# Usage: fuzz-formats.sh WORK_DIR [TOTAL_SECONDS [DEPS_DIR]]
# New inputs stay in WORK_DIR/corpus; a crash leaves its input in WORK_DIR/artifacts
# and makes the script fail.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mkdir -p "$1" && cd "$1" && pwd)
total=${2:-100}
deps=${3:-$root/build/deps}
targets=(FuzzIconFile FuzzAniFile FuzzModule FuzzIconLibrary FuzzPicture FuzzThemeFile FuzzSkinFile FuzzAgentParcels
         FuzzIniText FuzzCompanionAnimation FuzzDesktopLayout FuzzLookFile FuzzLookManifest)
# A new reader shares the time rather than lengthening every run.
seconds=$(( total / ${#targets[@]} ))
[ "$seconds" -ge 1 ] || seconds=1

command -v clang++ >/dev/null || { echo "clang++ is not installed (tools/install-packages.sh)" >&2; exit 1; }
if [ ! -f "$work/build/build.ninja" ]; then
    cmake -S "$root/tests/fuzz/host" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DLUMIVISTA_DEPS_SRC="$deps/src" >/dev/null
fi
cmake --build "$work/build" -j2 >/dev/null

mkdir -p "$work/artifacts"
status=0
for t in "${targets[@]}"; do
    mkdir -p "$work/corpus/$t"
    # Seeds: every corpus file of up to 16 KiB, whatever its kind; the fuzzer keeps those
    # that matter. Larger seeds (thousands of images) would slow every run to a crawl.
    # Theme files are text: their target starts from theme files alone.
    seeds=$root/tests/formats/corpus
    [ "$t" = FuzzThemeFile ] || [ "$t" = FuzzIniText ] && seeds=$root/tests/themes/corpus
    [ "$t" = FuzzLookManifest ] && seeds=$root/tests/formats/look-manifests
    find "$seeds" -type f -size -16k -exec cp -n {} "$work/corpus/$t/" \;
    log=$work/$t.log
    start=$(date +%s)
    if "$work/build/$t" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -max_len=16384 \
        -print_final_stats=1 -artifact_prefix="$work/artifacts/$t-" "$work/corpus/$t" >"$log" 2>&1; then
        runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
        echo "$t: $(( $(date +%s) - start )) s, $runs runs, no failure"
    else
        echo "$t: FAILED after $(( $(date +%s) - start )) s; log $log"
        grep -E 'ERROR|SUMMARY|Test unit written' "$log" | head -5 || true
        status=1
    fi
done
exit $status
