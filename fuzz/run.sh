#!/usr/bin/env bash
# Fuzzes every target for SECONDS each (default 60) with libFuzzer under ASan and UBSan.
# New corpus entries go to build-fuzz/corpus/<target>; crashes to fuzz/findings/<target>.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

scripts/install-deps.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVALIS_LIBFUZZER=ON >/dev/null
targets=$(cd fuzz && for d in */; do [[ -f $d/CMakeLists.txt ]] && echo "${d%/}"; done)
cmake --build build-fuzz -j "$(nproc)" --target $(for t in $targets; do printf 'fuzz_%s ' "$t"; done)

status=0
for t in $targets; do
  work=build-fuzz/corpus/$t
  findings=fuzz/findings/$t
  mkdir -p "$work" "$findings"
  echo "== $t: ${seconds}s"
  if ! ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0 \
      build-fuzz/fuzz_$t -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb=512 \
      -artifact_prefix="$findings/" -print_final_stats=1 "$work" "fuzz/$t/corpus" 2>&1 | tail -n 12; then
    status=1
  fi
done
exit $status
