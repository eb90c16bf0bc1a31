#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the tools need, when any is missing.
# Extra package names given as arguments (e.g. linux-perf for the frame profile) are installed too.
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config freeglut3-dev libglew-dev libglu1-mesa-dev libgl-dev
  libjpeg-dev libpng-dev zlib1g-dev libgtest-dev libbenchmark-dev libtinyobjloader-dev
  xvfb xauth xdotool x11-utils x11-apps imagemagick netpbm libjpeg-turbo-progs clang libclang-rt-14-dev
  libfast-float-dev
  mesa-utils libgl1-mesa-dri "$@")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
