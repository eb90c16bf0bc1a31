#!/usr/bin/env bash
# Where a frame's CPU time goes: samples every thread of the frame benchmark with perf while it draws
# the measured frames of one configuration (sampling is switched on and off by the benchmark itself, so
# start-up and loading are left out) and sums the samples by object file.
#   bench/frame/profile.sh [BUILD_DIR (build)] [CONFIG (all-noaa)] [SECONDS (5)]
# "ours" is the benchmark binary, which holds every library of ours statically; "GL driver" is libGL,
# the Mesa driver, LLVM and the code it compiles at run time (anonymous memory); "GLU/GLUT" and
# "system" (libc, libm, libstdc++, X, the kernel) are listed on their own.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/install-deps.sh --tests linux-perf
build=$(cd "${1:-build}" && pwd)
config=${2:-all-noaa}
seconds=${3:-5}

work=$(mktemp -d "${TMPDIR:-/tmp}/orvalis-profile-XXXXXX")
trap '[[ -z ${KEEP_PROFILE:-} ]] && rm -rf "$work"' EXIT
mkfifo "$work/ctl" "$work/ack"

ORVALIS_PERF_CTL=$work/ctl ORVALIS_PERF_ACK=$work/ack \
  xvfb-run -a -s "-screen 0 1024x768x24" \
  perf record -q -F 999 -D -1 --control "fifo:$work/ctl,$work/ack" -o "$work/perf.data" -- \
  "$build/orvalis-frame-bench" --only "$config" --seconds "$seconds" >"$work/bench.txt" 2>"$work/perf.log" || {
  cat "$work/perf.log" >&2
  exit 1
}
tail -n 1 "$work/bench.txt"

# Sums one perf report by object file into the groups above.
split_by_object() {
  local title=$1
  shift
  perf report -i "$work/perf.data" --stdio --sort dso --percent-limit 0 "$@" 2>/dev/null |
    awk -v title="$title" '
      /^#/ || NF < 2 { next }
      {
        share = $1; sub(/%/, "", share); dso = $2
        if (dso == "orvalis-frame-bench") group = "ours"
        else if (dso ~ /^lib(GL|GLX|GLdispatch|glapi|gallium|LLVM|EGL|drm|xshmfence)/ || dso ~ /_dri\.so/ ||
                 dso ~ /^\[(unknown|JIT)/ || dso ~ /^(\/\/anon|perf-)/) group = "GL driver"
        else if (dso ~ /^lib(GLU|glut)/) group = "GLU/GLUT"
        else group = "system"
        sum[group] += share
        if (share >= 1) detail[group] = detail[group] sprintf(" %s %.1f%%", dso, share)
      }
      END {
        printf "%s\n", title
        n = split("ours,GL driver,GLU/GLUT,system", order, ",")
        for (i = 1; i <= n; ++i) printf "  %-10s %6.2f %%  %s\n", order[i], sum[order[i]], detail[order[i]]
      }'
}

split_by_object "$config: share of CPU samples by object file, all threads"
# The driver's rasteriser threads are named llvmpipe-N; the main thread keeps the program's name.
split_by_object "$config: the main thread alone (our code and the driver's front end)" --comms orvalis-frame-b --percentage relative
