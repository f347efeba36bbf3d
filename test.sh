#!/usr/bin/env bash
# Installs what the build and the tests need, builds, and runs every test headless: on the embedded files,
# then again on a throwaway PostgreSQL server of the tests' own.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh
tools/build.sh
export QT_QPA_PLATFORM=offscreen
cd build
ctest -j "$(nproc)" --output-on-failure --timeout 900
JXC_TEST_ENGINE=postgresql ../tools/pgserver.sh ctest -j "$(nproc)" --output-on-failure --timeout 900
