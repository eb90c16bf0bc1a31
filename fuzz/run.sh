#!/usr/bin/env bash
# Fuzzes targets for SECONDS each (default 60) with libFuzzer under ASan and UBSan.
#   fuzz/run.sh [-j JOBS] [SECONDS [TARGET...]]
# Without TARGETs every folder of fuzz/ with a CMakeLists.txt is fuzzed. -j runs up to JOBS targets side
# by side (default 1: one after another); each target's full output then goes to
# build-fuzz/logs/<target>.log and a table of executions and results is printed at the end.
# New corpus entries go to build-fuzz/corpus/<target>; crashes to fuzz/findings/<target>.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=1
if [[ ${1:-} == -j ]]; then
  jobs=${2:?-j needs a number}
  shift 2
fi
seconds=${1:-60}
[[ $# -gt 0 ]] && shift
if [[ $# -gt 0 ]]; then
  targets="$*"
else
  targets=$(cd fuzz && for d in */; do [[ -f $d/CMakeLists.txt ]] && echo "${d%/}"; done)
fi

scripts/install-deps.sh --tests
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVALIS_LIBFUZZER=ON -DBUILD_TESTING=ON >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target $(for t in $targets; do printf 'fuzz_%s ' "$t"; done)

# One target's campaign; its output goes to standard output.
fuzz_one() {
  local t=$1 work=build-fuzz/corpus/$1 findings=fuzz/findings/$1
  mkdir -p "$work" "$findings"
  ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0 \
    build-fuzz/fuzz_$t -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb=512 \
    -artifact_prefix="$findings/" -print_final_stats=1 "$work" "fuzz/$t/corpus" 2>&1
}

# The decoders' diagnostics repeat millions of times in a long run: a line whose text (digits aside)
# has been seen 20 times is dropped, so crash reports and libFuzzer's own lines stay.
quiet() {
  awk '{ key = $0; gsub(/[0-9]+/, "N", key); if (++seen[key] <= 20) { print; fflush() } }'
}

status=0
if [[ $jobs -le 1 ]]; then
  for t in $targets; do
    echo "== $t: ${seconds}s"
    if ! fuzz_one "$t" | tail -n 12; then
      status=1
    fi
  done
  exit $status
fi

mkdir -p build-fuzz/logs
for t in $targets; do
  while [[ $(jobs -rp | wc -l) -ge $jobs ]]; do
    wait -n || true
  done
  echo "== $t: ${seconds}s -> build-fuzz/logs/$t.log"
  rm -f "build-fuzz/logs/$t.status"
  (
    set +e
    fuzz_one "$t" | quiet >"build-fuzz/logs/$t.log"
    echo "${PIPESTATUS[0]}" >"build-fuzz/logs/$t.status"
  ) &
done
wait

printf '%-10s %15s %12s  %s\n' target executions exec/s result
for t in $targets; do
  result=clean
  if [[ $(cat "build-fuzz/logs/$t.status") != 0 ]]; then
    result="FINDING (see build-fuzz/logs/$t.log)"
    status=1
  fi
  log=build-fuzz/logs/$t.log
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  printf '%-10s %15s %12s  %s\n' "$t" "${runs:-?}" "${rate:-?}" "$result"
done
exit $status
