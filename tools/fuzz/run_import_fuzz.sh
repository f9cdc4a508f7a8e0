#!/bin/sh
# Builds the structure-import fuzzers (CIF and "icsd.txt" files through the
# group choice and the unit-cell expansion; symmetry-operator texts) with
# clang (libFuzzer, ASan, UBSan) and runs each for a while:
#   bash tools/fuzz/run_import_fuzz.sh [seconds]
# Seeds are the CIF and icsd.txt test fixtures.  Not part of the default
# build or of CI.
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${FUZZ_BUILD:-$root/build-fuzz}
out=${FUZZ_OUT:-/tmp/quolix_import_fuzz}
mkdir -p "$out/corpus/structure_import" "$out/corpus/symop_text"
FUZZ_BUILD="$build" sh "$root/tools/fuzz/build_fuzzers.sh" structure_import_fuzz symop_text_fuzz
cp "$root"/tests/fixtures/cif/*.cif "$root"/tests/fixtures/icsd/* "$out/corpus/structure_import/"
printf 'x,y,z\n-y,x-y,z+1/3\n-x+1/2,y+1/2,-z\nx+2/3,y+1/3,z+1/3\n' > "$out/corpus/symop_text/seed"
for target in structure_import symop_text; do
    "$build/tools/fuzz/${target}_fuzz" -max_total_time="${1:-60}" -max_len=16384 -timeout=10 \
        -artifact_prefix="$out/${target}-" "$out/corpus/$target"
done
