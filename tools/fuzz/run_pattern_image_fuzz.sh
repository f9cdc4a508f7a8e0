#!/bin/sh
# Builds the pattern image fuzzer with clang (libFuzzer, ASan, UBSan) against
# the system's Qt and runs it for a while: bash tools/fuzz/run_pattern_image_fuzz.sh [seconds]
# Not part of the default build or of CI.
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${FUZZ_BUILD:-$root/build-fuzz}
out=${FUZZ_OUT:-/tmp/quolix_pattern_image_fuzz}
mkdir -p "$out/corpus"
FUZZ_BUILD="$build" sh "$root/tools/fuzz/build_fuzzers.sh" pattern_image_fuzz
# Seeds: a whole 512 x 512 bitmap (24-bit, from ImageMagick), one of another size, one cut short.
if [ ! -f "$out/corpus/good.bmp" ]; then
    convert -size 512x512 gradient:white-black -type TrueColor "BMP3:$out/corpus/good.bmp"
    convert -size 40x30 xc:gray "BMP3:$out/corpus/small.bmp"
    head -c 20000 "$out/corpus/good.bmp" > "$out/corpus/cut.bmp"
fi
QT_QPA_PLATFORM=offscreen "$build/tools/fuzz/pattern_image_fuzz" -max_total_time="${1:-60}" -max_len=800000 "$out/corpus"
