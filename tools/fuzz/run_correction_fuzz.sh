#!/bin/sh
# Builds the correction file fuzzer with clang (libFuzzer, ASan, UBSan) and
# runs it for a while: bash tools/fuzz/run_correction_fuzz.sh [seconds]
# Not part of the default build or of CI.
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${FUZZ_BUILD:-$root/build-fuzz}
out=${FUZZ_OUT:-/tmp/quolix_correction_fuzz}
mkdir -p "$out/corpus"
FUZZ_BUILD="$build" sh "$root/tools/fuzz/build_fuzzers.sh" correction_file_fuzz
# Seeds: a good file, a short one and one with a shift out of range.
if [ ! -f "$out/corpus/good" ]; then
    i=0; : > "$out/corpus/good"
    while [ $i -lt 512 ]; do printf '%d,%d\r\n' $i $((i % 9)) >> "$out/corpus/good"; i=$((i + 1)); done
    head -c 900 "$out/corpus/good" > "$out/corpus/short"
    sed '20s/.*/19,600\r/' "$out/corpus/good" > "$out/corpus/bad_shift"
fi
"$build/tools/fuzz/correction_file_fuzz" -max_total_time="${1:-60}" -max_len=20000 "$out/corpus"
