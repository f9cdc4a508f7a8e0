#!/bin/sh
# Installs what the fuzzers need (clang, its libFuzzer runtime, ccache,
# ImageMagick) and builds the named harnesses with clang, libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer in build-fuzz/ (or
# $FUZZ_BUILD):  sh tools/fuzz/build_fuzzers.sh structure_import_fuzz ...
# Each harness links the library of the reader it drives.
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${FUZZ_BUILD:-$root/build-fuzz}
QUOLIX_WITH_FUZZERS=1 bash "$root/scripts/deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
    -DCMAKE_CXX_FLAGS="-O1 -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined" \
    -DQUOLIX_BUILD_FUZZERS=ON -DQUOLIX_BUILD_TESTS=OFF -DQUOLIX_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j"${JOBS:-3}" --target "$@"
