#!/usr/bin/env bash
# Installs what the program needs, builds it and starts it on its data folder (made on first start). The data
# folder and its key (jxc.ini) live outside the build, so that a clean rebuild never touches them.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh
tools/build.sh jxc
export JXC_HOME="${JXC_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/jxc}"
# Data that an earlier version kept inside the build moves out once.
if [ ! -e "$JXC_HOME/jxc.ini" ] && [ ! -e "$JXC_HOME/data" ] && [ -f build/app/jxc.ini ] && [ -d build/app/data ]; then
  mkdir -p "$JXC_HOME"
  mv build/app/jxc.ini build/app/data "$JXC_HOME"/
  echo "Moved the data folder and jxc.ini from build/app to $JXC_HOME"
fi
exec build/app/jxc "$@"
