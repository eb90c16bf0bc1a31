#!/usr/bin/env bash
# Renders the demonstration scene under Xvfb with three settings and saves the pictures the README
# shows, 640 pixels wide: docs/scene-all-on.png, docs/scene-all-off.png and
# docs/scene-antialiasing-8.png. Each viewer runs in a scratch tree of its own with the camera walked
# back as ./run.sh does. ORVALIS_BUILD names the Release tree to build and use (default build/).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${ORVALIS_BUILD:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target orvalis -j "$(nproc)"
source tools/scene-shot.sh

viewer="$PWD/$build/orvalis"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# render NAME SETTINGS: docs/NAME.png from a viewer with that Main.ini.
render() {
  local tree="$scratch/$1"
  mkdir -p "$tree/bin" "$tree/Log"
  ln -s "$PWD/Resources" "$tree/Resources"
  printf '%s' "$2" >"$tree/bin/Main.ini"
  xvfb-run -a -s "-screen 0 1024x768x24" \
    bash -c "$(declare -f shoot_scene frame_the_scene wait_for_whole_corners); shoot_scene '$tree/bin' '$viewer' 2 '$tree/stderr.txt' '$tree/screen.png'"
  /usr/bin/convert "$tree/screen.png" -resize 640x -strip "docs/$1.png"
  echo "docs/$1.png"
}

mkdir -p docs
render scene-all-on $'Use Phong 1;\nUse Antialiasing 1;\nAntialiasing Power 4;\nUse CSG 1;\n'
render scene-all-off $'Use Phong none;\nUse Antialiasing none;\nAntialiasing Power none;\nUse CSG none;\n'
render scene-antialiasing-8 $'Use Phong 1;\nUse Antialiasing 1;\nAntialiasing Power 8;\nUse CSG 1;\n'
