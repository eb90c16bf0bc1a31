#!/usr/bin/env bash
# Builds the viewer (Release, into build/) and runs it with working directory bin/ on the current
# display. With no display it runs the viewer under Xvfb, walks the camera back so that the whole
# scene is in view, saves a screenshot to Log/screenshot.png and ends it with Escape.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
# The test packages are not needed to run the viewer: without them the tree is configured without tests.
testing=OFF
scripts/install-deps.sh --tests --check >/dev/null && testing=ON
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=$testing
cmake --build build --target orvalis -j "$(nproc)"

if [[ -n ${DISPLAY:-} ]]; then
  cd bin
  exec ../build/orvalis
fi

seconds=${ORVALIS_SHOT_SECONDS:-2}
picture="$PWD/Log/screenshot.png"
source tools/scene-shot.sh

# Runs inside the X server that xvfb-run started.
headless_run() {
  local status=0
  shoot_scene "$PWD/bin" "$PWD/build/orvalis" "$seconds" "" "$picture" || status=$?
  echo "The viewer ended with status $status."
  return "$status"
}

echo "No display: running the viewer under Xvfb and taking a picture of the whole scene."
# xvfb-run is a POSIX shell script that drops exported bash functions: hand the functions over as text.
xvfb-run -a -s "-screen 0 1024x768x24" \
  bash -c "$(declare -f headless_run shoot_scene frame_the_scene wait_for_whole_corners); seconds=$seconds picture='$picture' headless_run"
echo "Screenshot: $picture"
