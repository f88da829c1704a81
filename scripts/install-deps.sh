#!/usr/bin/env bash
# Installs every Debian package the wizard, its tests and the lab need.
# Quiet and quick when everything is already there.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git ccache mold
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 qt6-image-formats-plugins libgl-dev
  libpng-dev libssl-dev openssl libplist-dev libavahi-client-dev avahi-daemon avahi-utils dbus-daemon
  libgtest-dev googletest
  clang libclang-rt-14-dev
  fonts-dejavu fonts-liberation2 fonts-noto-cjk poppler-utils
  iproute2 util-linux procps xvfb xauth librsvg2-bin xdg-utils
  desktop-file-utils libglib2.0-bin dpkg-dev fakeroot lintian
  x11-apps netpbm
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
