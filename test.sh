#!/usr/bin/env bash
# Installs what the build and the tests need, builds, and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh
tools/build.sh
export QT_QPA_PLATFORM=offscreen
cd build
ctest -j "$(nproc)" --output-on-failure --timeout 900
