#!/usr/bin/env bash
# Rebuilds the sample files of the format tests (tests/formats/data and
# tests/formats/corpus) with the host compiler and the host's libjpeg and zlib.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"${CXX:-clang++}" -std=c++20 -O1 -I"$root" -I"$root/tests/formats" \
    -I"$root/tests" "$root/tests/formats/MakeSamples.cpp" "$root/tests/formats/FormatBuilders.cpp" \
    "$root/tests/support/ZipBuilder.cpp" -ljpeg -lz -o "$out/make-samples"
mkdir -p "$root/tests/formats/data" "$root/tests/formats/corpus"
"$out/make-samples" "$root/tests/formats/data" "$root/tests/formats/corpus"
