#!/usr/bin/env bash
# Fails, listing the files, when a source file differs from what clang-format makes of it.
# Usage: check-format.sh [CLANG_FORMAT]   (from the source tree's top)
set -uo pipefail
cf=${1:-clang-format}
files=$(git ls-files '*.cpp' '*.h' '*.c' 2>/dev/null || find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
[ -n "$files" ] || exit 0
bad=0
for f in $files; do
    [ -f "$f" ] || continue
    if ! "$cf" --dry-run -Werror "$f" >/dev/null 2>&1; then
        echo "not formatted: $f (clang-format -i $f)"
        bad=1
    fi
done
exit $bad
