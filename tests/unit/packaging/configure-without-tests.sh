#!/usr/bin/env bash
# Configures the source tree as a packager does, with BUILD_TESTING=OFF and GoogleTest and Google
# Benchmark made unfindable, in a scratch folder; then checks (without compiling) that the build
# holds the viewer and orvalis-inspect, no test, and that no command building them names a test library.
#   configure-without-tests.sh CMAKE SOURCE_DIR GENERATOR MAKE_PROGRAM CXX_COMPILER
set -euo pipefail
cmake=$1 source=$2 generator=$3 make=$4 compiler=$5

scratch=$(mktemp -d "${TMPDIR:-/tmp}/orvalis-no-tests-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

"$cmake" -S "$source" -B "$scratch" -G "$generator" -DCMAKE_MAKE_PROGRAM="$make" \
  -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$scratch/configure.log" 2>&1 ||
  { cat "$scratch/configure.log"; echo "configure failed"; exit 1; }

if [[ $generator != Ninja ]]; then
  echo "configured; the build commands are checked with Ninja only"
  exit 0
fi
targets=$("$make" -C "$scratch" -t targets all)
for program in orvalis orvalis-inspect; do
  grep -q "^$program: " <<<"$targets" || { echo "no target $program"; exit 1; }
done
if grep -E '^(orvalis_(unit|gl|e2e)_|bench_|fuzz_)' <<<"$targets"; then
  echo "test, benchmark or fuzz targets in a tree without tests"
  exit 1
fi
# clang is the fuzz targets' compiler; it may build the programs too, but never only for them.
clang_part='|clang'
[[ $compiler == *clang* ]] && clang_part='|fsanitize=fuzzer'
if "$make" -C "$scratch" -t commands orvalis orvalis-inspect | grep -iE "gtest|benchmark$clang_part"; then
  echo "a test library or clang in the programs' build commands"
  exit 1
fi
echo "BUILD_TESTING=OFF: orvalis and orvalis-inspect, nothing of the tests"
