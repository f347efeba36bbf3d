#!/usr/bin/env bash
# Installs what the build and the tests need, builds, and runs every test headless: on the embedded files,
# then again on a throwaway PostgreSQL server of the tests' own. The tests labelled "screen" also run on an X server
# and window manager of their own (each test program starts them), their input given through the server.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh tests
tools/build.sh
export QT_QPA_PLATFORM=offscreen
cd build
ctest -j "$(nproc)" --output-on-failure --timeout 900
JXC_TEST_ENGINE=postgresql ../tools/pgserver.sh ctest -j "$(nproc)" --output-on-failure --timeout 900
