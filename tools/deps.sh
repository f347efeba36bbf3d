#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need (only those missing).
set -euo pipefail
PKGS=(cmake ninja-build ccache g++ pkg-config
      qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libqt6opengl6-dev
      libsqlcipher-dev libpq-dev postgresql libxlsxwriter-dev libfreexl-dev libzip-dev libpugixml-dev libssl-dev libgtest-dev
      fonts-noto-cjk poppler-utils iproute2)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
