#!/usr/bin/env bash
# Installs what is missing, builds and starts Quolix6 (or the corrector: scripts/run.sh corrector).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh -DQUOLIX_BUILD_TESTS=OFF -DQUOLIX_BUILD_BENCHMARKS=OFF
exec "${QUOLIX_BUILD_DIR:-build}/$( [[ "${1:-}" == corrector ]] && echo corrector/corrector || echo app/Quolix6 )"
