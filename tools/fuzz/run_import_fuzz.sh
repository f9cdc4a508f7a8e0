#!/bin/sh
# Builds the structure-import fuzzers (CIF and "icsd.txt" files through the
# group choice and the unit-cell expansion; symmetry-operator texts) with
# clang (libFuzzer, ASan, UBSan) and runs each for a while:
#   bash tools/fuzz/run_import_fuzz.sh [seconds]
# Seeds are the CIF and icsd.txt test fixtures.  Not part of the default
# build or of CI.
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${FUZZ_OUT:-/tmp/quolix_import_fuzz}
mkdir -p "$out/corpus/structure_import" "$out/corpus/symop_text"
flags="-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I$root"
crystal=""
for f in axis_setting decimal_digits doc_paths number_text numbers record_file space_group_file unit_cell; do
    crystal="$crystal $root/crystal/$f.cpp"
done
engines="$crystal $root/app/cif_import.cpp $root/app/icsd_import.cpp $root/app/structure_import.cpp
         $root/app/import_space_group.cpp $root/app/symop_text.cpp $root/app/line_split.cpp"
for target in structure_import symop_text; do
    # The group files that come with the program stand for the documents root.
    clang++ $flags -DQUOLIX_DATA_DIR="\"$root/data\"" "$root/tools/fuzz/${target}_fuzz.cpp" $engines \
        -o "$out/${target}_fuzz"
done
cp "$root"/tests/fixtures/cif/*.cif "$root"/tests/fixtures/icsd/* "$out/corpus/structure_import/"
printf 'x,y,z\n-y,x-y,z+1/3\n-x+1/2,y+1/2,-z\nx+2/3,y+1/3,z+1/3\n' > "$out/corpus/symop_text/seed"
for target in structure_import symop_text; do
    "$out/${target}_fuzz" -max_total_time="${1:-60}" -max_len=16384 -timeout=10 \
        -artifact_prefix="$out/${target}-" "$out/corpus/$target"
done
