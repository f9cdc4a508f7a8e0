#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those that are missing.
# Every other script calls this one, so the list lives here alone.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl1-mesa-dev fonts-liberation
  libgtest-dev libgmock-dev libbenchmark-dev
  libsleef-dev
)
# Only the data generator in tools/ and the reference benchmark need gemmi
# (the CCP4 coefficient table only the generator); the program never does.
if [[ "${QUOLIX_WITH_TOOLS:-0}" == 1 ]]; then PACKAGES+=(gemmi-dev libccp4-data); fi
# The sanitizer runs (tools/run_sanitizers.sh) build through ccache and run
# a window program under Xvfb; the
# fuzzers (tools/fuzz) need clang with its libFuzzer runtime, and ImageMagick
# makes the seed bitmaps of the pattern image fuzzer.
if [[ "${QUOLIX_WITH_SANITIZERS:-0}" == 1 ]]; then PACKAGES+=(ccache xvfb xauth); fi
if [[ "${QUOLIX_WITH_FUZZERS:-0}" == 1 ]]; then PACKAGES+=(ccache clang libclang-rt-14-dev imagemagick); fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""; [[ $(id -u) -ne 0 ]] && SUDO="sudo"
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
