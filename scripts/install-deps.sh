#!/usr/bin/env bash
# Installs every Debian package the build, the data builder and the tests need (the data builder renders its fonts
# from DejaVu faces of both fonts-dejavu-core and fonts-dejavu-extra; python3 runs the damaged-data round's test).
# Does nothing when they are all present. With --fuzz it adds clang and its sanitizer runtimes (scripts/fuzz.sh).
set -euo pipefail

PACKAGES=(
  build-essential g++ cmake ninja-build pkg-config make ccache lld
  libsdl2-dev libsdl2-mixer-dev libx11-dev
  libbox2d-dev libpugixml-dev libstb-dev libpng-dev
  libgl-dev libgl1-mesa-dri libegl-mesa0 libegl-dev mesa-utils
  libfreetype-dev fonts-dejavu-core fonts-dejavu-extra libcairo2-dev
  libvorbis-dev libogg-dev
  libcurl4-openssl-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth x11-utils libx11-dev libxtst-dev openbox
  python3
)
if [ "${1:-}" = "--fuzz" ]; then
  PACKAGES+=(clang-16 libclang-rt-16-dev)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
