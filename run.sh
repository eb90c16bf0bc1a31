#!/usr/bin/env bash
# Builds the viewer (Release, into build/) and runs it with working directory bin/ on the current
# display. With no display it runs the viewer under Xvfb for a few seconds, saves a screenshot to
# Log/screenshot.png and ends it with Escape.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --target orvalis -j "$(nproc)"

if [[ -n ${DISPLAY:-} ]]; then
  cd bin
  exec ../build/orvalis
fi

seconds=${ORVALIS_SHOT_SECONDS:-5}
picture="$PWD/Log/screenshot.png"

# Runs inside the X server that xvfb-run started.
headless_run() {
  (cd bin && exec ../build/orvalis) &
  local viewer=$!
  if ! timeout 30 xdotool search --sync --onlyvisible --name '^Orvalis$' >/dev/null; then
    echo "The viewer's window did not appear; see Log/Main.log." >&2
    kill "$viewer" 2>/dev/null || true
    return 1
  fi
  sleep "$seconds"
  import -window root "$picture"
  xdotool key Escape
  local status=0
  wait "$viewer" || status=$?
  echo "The viewer ended with status $status."
  return "$status"
}

echo "No display: running the viewer under Xvfb for $seconds seconds."
# xvfb-run is a POSIX shell script that drops exported bash functions: hand the function over as text.
xvfb-run -a -s "-screen 0 1024x768x24" \
  bash -c "$(declare -f headless_run); seconds=$seconds picture='$picture' headless_run"
echo "Screenshot: $picture"
