#!/bin/sh
# Builds the whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer
# (float to integer overflow included) and the standard library's bounds checks
# (build-asan/) and runs it, then builds it with ThreadSanitizer (build-tsan/)
# and runs it again: the reflection list, the histograms and the Kikuchi work
# run on worker threads while the window thread paints.  The ThreadSanitizer
# part ends with tools/tsan_probe/run_x11_probe.sh, which checks on X11 (under
# Xvfb) that the suppressions silence Qt's X11 plugin and libxcb and still
# report a race of the program's own.
# Installs what it uses (ccache) first.  Slow; not part of the normal build or of CI.
#   bash tools/run_sanitizers.sh [asan|tsan]    (both when no argument)
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-3}
what=${1:-all}
QUOLIX_WITH_SANITIZERS=1 bash "$root/scripts/deps.sh"

if [ "$what" = all ] || [ "$what" = asan ]; then
    cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer -fno-sanitize-recover=all -D_GLIBCXX_ASSERTIONS" \
        -DQUOLIX_BUILD_TESTS=ON -DQUOLIX_BUILD_BENCHMARKS=OFF -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
    cmake --build "$root/build-asan" -j"$jobs"
    # Qt's own allocations held to the end of the process read as leaks.
    ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen \
        ctest --test-dir "$root/build-asan" -j"$jobs" --output-on-failure
fi

if [ "$what" = all ] || [ "$what" = tsan ]; then
    cmake -S "$root" -B "$root/build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" \
        -DQUOLIX_BUILD_TESTS=ON -DQUOLIX_BUILD_BENCHMARKS=OFF -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
    cmake --build "$root/build-tsan" -j"$jobs"
    TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/tools/tsan_qt.supp" QT_QPA_PLATFORM=offscreen \
        ctest --test-dir "$root/build-tsan" -j"$jobs" --output-on-failure --timeout 1200
    bash "$root/tools/tsan_probe/run_x11_probe.sh"
fi
