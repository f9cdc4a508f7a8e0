#!/bin/sh
# Builds the structure import fuzzer (CIF, icsd.txt, atom table and MINCRYST
# readers) with clang (libFuzzer, ASan, UBSan) and runs it for a while:
# bash tools/fuzz/run_structure_import_fuzz.sh [seconds]
# Not part of the default build or of CI.
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${FUZZ_OUT:-/tmp/quolix_structure_import_fuzz}
mkdir -p "$out/corpus"
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$root" "$root/tools/fuzz/structure_import_fuzz.cpp" \
    "$root/app/cif_import.cpp" "$root/app/icsd_import.cpp" "$root/app/grid_import.cpp" \
    "$root/app/structure_import.cpp" "$root/app/import_space_group.cpp" "$root/app/line_split.cpp" \
    "$root/app/symop_text.cpp" "$root/crystal/axis_setting.cpp" "$root/crystal/record_file.cpp" \
    "$root/crystal/number_text.cpp" "$root/crystal/numbers.cpp" "$root/crystal/decimal_digits.cpp" \
    "$root/crystal/space_group_file.cpp" "$root/crystal/unit_cell.cpp" "$root/crystal/doc_paths.cpp" \
    "$root/crystal/metric.cpp" "$root/crystal/matrix_inverse.cpp" -o "$out/structure_import_fuzz"
# Seeds: the CIF and icsd.txt files of the tests.
cp -n "$root"/tests/fixtures/cif/* "$root"/tests/fixtures/icsd/* "$out/corpus/" 2>/dev/null || true
"$out/structure_import_fuzz" -max_total_time="${1:-60}" -max_len=20000 "$out/corpus"
