#!/usr/bin/env bash
# Installs what is missing, builds and runs every test; prints CTest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
export QUOLIX_BUILD_DIR="${QUOLIX_BUILD_DIR:-build}"
bash scripts/build.sh -DQUOLIX_BUILD_TESTS=ON -DQUOLIX_BUILD_BENCHMARKS=ON
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$QUOLIX_BUILD_DIR" --output-on-failure --parallel "$(nproc)" --timeout 300
