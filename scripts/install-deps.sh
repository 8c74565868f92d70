#!/usr/bin/env bash
# Installs every Debian package the build, the data builder and the tests need (the data builder renders its fonts
# from DejaVu faces of both fonts-dejavu-core and fonts-dejavu-extra; python3 runs the damaged-data round's test).
# Does nothing when they are all present. With --fuzz it adds clang and its sanitizer runtimes (scripts/fuzz.sh).
set -euo pipefail

# What the game and its data build from (`cmake -DBUILD_TESTING=OFF`): a package's build dependencies.
BUILD_PACKAGES=(
  build-essential g++ cmake ninja-build pkg-config make
  libsdl2-dev libsdl2-mixer-dev libx11-dev
  libbox2d-dev libpugixml-dev libstb-dev libpng-dev
  libgl-dev libegl-dev
  libfreetype-dev fonts-dejavu-core fonts-dejavu-extra libcairo2-dev
  libvorbis-dev libogg-dev
  libcurl4-openssl-dev
)
# Faster builds only: the compiler cache and the linker the build takes when present.
SPEED_PACKAGES=(ccache lld)
# The tests, the benchmarks and the automated player: GoogleTest and Google Benchmark, Mesa's software renderer for
# the picture tests, an X server with a window manager and XTEST for the windowed tests, python3 for the damaged-data
# round.
TEST_PACKAGES=(
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libgl1-mesa-dri libegl-mesa0 mesa-utils
  xvfb xauth x11-utils libxtst-dev openbox
  python3
)
PACKAGES=("${BUILD_PACKAGES[@]}" "${SPEED_PACKAGES[@]}" "${TEST_PACKAGES[@]}")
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
