#!/usr/bin/env bash
# Installs what is missing, builds and runs every test; prints CTest's summary.
# The data generator is built too, so CTest also checks that the committed
# data/ is exactly what the generator makes.
set -euo pipefail
cd "$(dirname "$0")/.."
export QUOLIX_BUILD_DIR="${QUOLIX_BUILD_DIR:-build}"
export QUOLIX_WITH_TOOLS=1
bash scripts/build.sh -DQUOLIX_BUILD_TESTS=ON -DQUOLIX_BUILD_BENCHMARKS=ON -DQUOLIX_BUILD_TOOLS=ON
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$QUOLIX_BUILD_DIR" --output-on-failure --parallel "$(nproc)" --timeout 300
