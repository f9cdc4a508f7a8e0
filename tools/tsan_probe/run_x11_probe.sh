#!/bin/sh
# Checks the ThreadSanitizer suppressions on X11: builds x11_probe.cpp with
# -fsanitize=thread against the system's Qt and runs it under Xvfb twice.
# A plain run must raise no report (Qt's X11 plugin and libxcb stay quiet);
# a run with a planted race must report exactly that race, in the probe's
# own code.  Needs g++, Qt's development files and xvfb-run.
#   bash tools/tsan_probe/run_x11_probe.sh
set -e
here=$(cd "$(dirname "$0")" && pwd)
supp="$here/../tsan_qt.supp"
out=${PROBE_OUT:-$(mktemp -d)}
g++ -std=c++20 -fsanitize=thread -fno-omit-frame-pointer -g -O1 -fPIC "$here/x11_probe.cpp" -o "$out/x11_probe" \
    $(pkg-config --cflags --libs Qt6Widgets)

run() {  # run <argument> <log>
    TSAN_OPTIONS="suppressions=$supp" QT_QPA_PLATFORM=xcb \
        xvfb-run -a -s "-screen 0 1600x1200x24" "$out/x11_probe" "$1" > "$2" 2>&1 || true
    grep -c "WARNING: ThreadSanitizer" "$2" || true
}

quiet=$(run none "$out/quiet.log")
if [ "$quiet" != 0 ]; then
    echo "FAILED: $quiet ThreadSanitizer reports from a program without a race (see $out/quiet.log):"
    grep -A3 "WARNING: ThreadSanitizer" "$out/quiet.log" | head -40
    exit 1
fi
planted=$(run race "$out/race.log")
if [ "$planted" != 1 ] || ! grep -q "x11_probe.cpp" "$out/race.log"; then
    echo "FAILED: the planted race gave $planted reports, not one in x11_probe.cpp (see $out/race.log)"
    exit 1
fi
echo "The suppressions hold on X11: no report from Qt or libxcb, the planted race reported."
