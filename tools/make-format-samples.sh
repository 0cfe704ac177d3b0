#!/usr/bin/env bash
# Rebuilds the sample files of the format tests (tests/formats/data and
# tests/formats/corpus) with the host compiler and the host's libjpeg.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"${CXX:-clang++}" -std=c++20 -O1 -I"$root" -I"$root/tests/formats" \
    "$root/tests/formats/MakeSamples.cpp" "$root/tests/formats/FormatBuilders.cpp" -ljpeg -o "$out/make-samples"
mkdir -p "$root/tests/formats/data" "$root/tests/formats/corpus"
"$out/make-samples" "$root/tests/formats/data" "$root/tests/formats/corpus"
