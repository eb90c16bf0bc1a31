#!/usr/bin/env bash
# Renders the README's pictures with the viewer's own --screenshot under Xvfb (1024 x 768, saved
# 640 pixels wide): the demonstration scene with three settings (docs/scene-all-on.png,
# docs/scene-all-off.png, docs/scene-antialiasing-8.png) from the camera ./run.sh uses, and the
# figure that tools/own-model/make_figure.py writes shown as one's own model on the plain backdrop
# (docs/own-model.png).
# Each viewer runs in a scratch tree of its own. ORVALIS_BUILD names the Release tree to build and
# use (default build/).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${ORVALIS_BUILD:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target orvalis -j "$(nproc)"
source tools/scene-shot.sh

viewer="$PWD/$build/orvalis"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# render NAME SETTINGS [ARGUMENTS...]: docs/NAME.png from a viewer with that Main.ini.
render() {
  local name=$1 settings=$2
  shift 2
  local tree="$scratch/$name"
  mkdir -p "$tree/bin" "$tree/Log"
  ln -s "$PWD/Resources" "$tree/Resources"
  printf '%s' "$settings" >"$tree/bin/Main.ini"
  shoot_scene "$tree/bin" "$viewer" "$tree/screen.png" "$@" 2>"$tree/stderr.txt"
  /usr/bin/convert "$tree/screen.png" -resize 640x -strip "docs/$name.png"
  echo "docs/$name.png"
}

all_on=$'Use Phong 1;\nUse Antialiasing 1;\nAntialiasing Power 4;\nUse CSG 1;\n'
mkdir -p docs
render scene-all-on "$all_on" --camera "$scene_camera"
render scene-all-off $'Use Phong none;\nUse Antialiasing none;\nAntialiasing Power none;\nUse CSG none;\n' \
  --camera "$scene_camera"
render scene-antialiasing-8 $'Use Phong 1;\nUse Antialiasing 1;\nAntialiasing Power 8;\nUse CSG 1;\n' \
  --camera "$scene_camera"
tools/own-model/make_figure.py "$scratch/figure.obj"
render own-model "$all_on" "$scratch/figure.obj" --backdrop plain
