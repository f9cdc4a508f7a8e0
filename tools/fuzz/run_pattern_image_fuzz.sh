#!/bin/sh
# Builds the pattern image fuzzer with clang (libFuzzer, ASan, UBSan) against
# the system's Qt and runs it for a while: bash tools/fuzz/run_pattern_image_fuzz.sh [seconds]
# Not part of the default build or of CI.
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${FUZZ_OUT:-/tmp/quolix_pattern_image_fuzz}
mkdir -p "$out/corpus"
clang++ -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$root" $(pkg-config --cflags Qt6Gui) "$root/tools/fuzz/pattern_image_fuzz.cpp" \
    "$root/platform/pattern_image.cpp" "$root/crystal/numbers.cpp" \
    $(pkg-config --libs Qt6Gui) -o "$out/pattern_image_fuzz"
# Seeds: a whole 512 x 512 bitmap (24-bit, from ImageMagick), one of another size, one cut short.
if [ ! -f "$out/corpus/good.bmp" ]; then
    convert -size 512x512 gradient:white-black -type TrueColor "BMP3:$out/corpus/good.bmp"
    convert -size 40x30 xc:gray "BMP3:$out/corpus/small.bmp"
    head -c 20000 "$out/corpus/good.bmp" > "$out/corpus/cut.bmp"
fi
QT_QPA_PLATFORM=offscreen "$out/pattern_image_fuzz" -max_total_time="${1:-60}" -max_len=800000 "$out/corpus"
