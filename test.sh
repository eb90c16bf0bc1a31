#!/usr/bin/env bash
# Builds the Release tree (build/, gcc) and the sanitizer tree (build-san/, clang and its sanitizers)
# and runs every test in both.
# ORVALIS_BUILD and ORVALIS_BUILD_SAN name other folders for the two trees; extra arguments go to
# ctest (for example -L unit, or -R Viewer).
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh --tests
jobs=$(nproc)
release=${ORVALIS_BUILD:-build}
sanitized=${ORVALIS_BUILD_SAN:-build-san}

cmake -S . -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON
cmake --build "$release" -j "$jobs"
# A tree configured earlier with another compiler starts afresh: CMake keeps the compiler of its cache.
if [[ -f $sanitized/CMakeCache.txt ]] && ! grep -q '^CMAKE_CXX_COMPILER:.*clang++' "$sanitized/CMakeCache.txt"; then
  rm -rf "$sanitized/CMakeCache.txt" "$sanitized/CMakeFiles"
fi
cmake -S . -B "$sanitized" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVALIS_SANITIZE=ON -DBUILD_TESTING=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
cmake --build "$sanitized" -j "$jobs"

run_tests() {
  local status=0
  ctest --test-dir "$release" -j "$jobs" --output-on-failure "$@" || status=1
  ctest --test-dir "$sanitized" -j "$jobs" --output-on-failure "$@" || status=1
  return $status
}

if [[ -z ${DISPLAY:-} ]]; then
  # xvfb-run is a POSIX shell script that drops exported bash functions: hand the function over as text.
  xvfb-run -a -s "-screen 0 1024x768x24" \
    bash -c "$(declare -f run_tests); jobs=$jobs release='$release' sanitized='$sanitized' run_tests \"\$@\"" \
    run_tests "$@"
else
  run_tests "$@"
fi
