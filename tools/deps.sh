#!/usr/bin/env bash
# Installs the Debian packages that building and running need (only those missing); `tools/deps.sh tests` also those
# of the tests: an X server and window manager of their own for the tests run on a screen, XTest to give input, and
# iproute2 for the networks of their own.
set -euo pipefail
PKGS=(cmake ninja-build ccache g++ pkg-config
      qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libqt6opengl6-dev
      libsqlcipher-dev libpq-dev postgresql libxlsxwriter-dev libfreexl-dev libzip-dev libpugixml-dev libssl-dev libgtest-dev
      fonts-noto-cjk poppler-utils)
if [ "${1:-}" = tests ]; then
  # The network of a test's own (namespaces joined by a cable) for a workstation gone from the network.
  PKGS+=(xvfb openbox libxtst-dev iproute2)
fi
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
