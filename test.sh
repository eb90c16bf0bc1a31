#!/usr/bin/env bash
# Builds the Release tree (build/) and the sanitizer tree (build-san/) and runs every test in both.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$jobs"
cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVALIS_SANITIZE=ON
cmake --build build-san -j "$jobs"

run_tests() {
  local status=0
  ctest --test-dir build -j "$jobs" --output-on-failure || status=1
  ctest --test-dir build-san -j "$jobs" --output-on-failure || status=1
  return $status
}

if [[ -z ${DISPLAY:-} ]]; then
  # xvfb-run is a POSIX shell script that drops exported bash functions: hand the function over as text.
  xvfb-run -a -s "-screen 0 1024x768x24" bash -c "$(declare -f run_tests); jobs=$jobs run_tests"
else
  run_tests
fi
