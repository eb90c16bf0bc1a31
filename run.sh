#!/usr/bin/env bash
# Builds the viewer and orvalis-inspect (Release, into build/) and runs the viewer with working
# directory bin/ on the current display. With no display it draws the whole scene under Xvfb with
# the viewer's own --screenshot and saves the picture to Log/screenshot.png.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
# The test packages are not needed to run the viewer: without them the tree is configured without tests.
testing=OFF
scripts/install-deps.sh --tests --check >/dev/null && testing=ON
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=$testing
cmake --build build --target orvalis orvalis-inspect -j "$(nproc)"

if [[ -n ${DISPLAY:-} ]]; then
  cd bin
  exec ../build/orvalis
fi

source tools/scene-shot.sh
picture="$PWD/Log/screenshot.png"
echo "No display: drawing the whole scene under Xvfb into a picture."
status=0
shoot_scene "$PWD/bin" "$PWD/build/orvalis" "$picture" --camera "$scene_camera" || status=$?
echo "The viewer ended with status $status."
[[ $status -eq 0 ]] && echo "Screenshot: $picture"
exit "$status"
