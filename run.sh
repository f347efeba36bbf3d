#!/usr/bin/env bash
# Installs what the program needs, builds it and starts it on its data folder (made on first start).
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh
tools/build.sh
exec build/app/jxc "$@"
