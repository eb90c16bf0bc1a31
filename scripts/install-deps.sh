#!/usr/bin/env bash
# Installs the Debian packages Orvalis needs, when any is missing.
#   scripts/install-deps.sh [--tests] [--check] [PACKAGE...]
# Without --tests: what building and running the viewer need (./run.sh). --tests adds what the tests,
# benchmarks and fuzz targets need (./test.sh, fuzz/run.sh). --check installs nothing: it lists what is
# missing and exits 1 when anything is. Extra package names (e.g. linux-perf for the frame profile) are
# installed too.
set -euo pipefail

# Building, and running (the headless ./run.sh takes its picture under Xvfb with xdotool and import).
build=(cmake ninja-build g++ pkg-config freeglut3-dev libglew-dev libglu1-mesa-dev libgl-dev
  libjpeg-dev libpng-dev zlib1g-dev libcli11-dev libfast-float-dev libtinygltf-dev
  libgl1-mesa-dri xvfb xauth xdotool imagemagick)
# The tests, benchmarks and fuzzing on top.
tests=(libgtest-dev libbenchmark-dev libtinyobjloader-dev x11-utils x11-apps netpbm libjpeg-turbo-progs
  clang libclang-rt-14-dev mesa-utils nlohmann-json3-dev)

packages=("${build[@]}")
check=false
extra=()
for argument in "$@"; do
  case $argument in
    --tests) packages+=("${tests[@]}") ;;
    --check) check=true ;;
    *) extra+=("$argument") ;;
  esac
done
packages+=(${extra[@]+"${extra[@]}"})

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0
if $check; then
  echo "Missing: ${missing[*]}"
  exit 1
fi

echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
