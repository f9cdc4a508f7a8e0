#!/usr/bin/env bash
# Builds the import fuzzers with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each for a while (seconds, default 120)
# from a seed corpus of the CIF test fixtures.
#   bash fuzz/run.sh [seconds]
# Build and corpora go to build-fuzz/ (outside the normal build).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-120}"
out="$here/build-fuzz"
mkdir -p "$out"
flags=(-std=c++20 -g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined
       -fno-sanitize-recover=undefined -I"$here" -DQUOLIX_DATA_DIR="\"$here/data\"")
engines=("$here"/crystal/*.cpp "$here"/app/{cif_import,icsd_import,structure_import,import_space_group,symop_text,line_split}.cpp)

for target in structure_import symop_text; do
    clang++ "${flags[@]}" "$here/fuzz/${target}_fuzzer.cpp" "${engines[@]}" -o "$out/${target}_fuzzer"
done

mkdir -p "$out/corpus/structure_import" "$out/corpus/symop_text"
cp "$here"/tests/fixtures/cif/*.cif "$here"/tests/fixtures/icsd/* "$out/corpus/structure_import/"
printf 'x,y,z\n-y,x-y,z+1/3\n-x+1/2,y+1/2,-z\nx+2/3,y+1/3,z+1/3\n' > "$out/corpus/symop_text/seed"

for target in structure_import symop_text; do
    "$out/${target}_fuzzer" -max_total_time="$seconds" -max_len=16384 -timeout=10 \
        -artifact_prefix="$out/${target}-" "$out/corpus/$target"
done
