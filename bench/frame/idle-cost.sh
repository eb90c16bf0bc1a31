#!/usr/bin/env bash
# What the real viewer costs beyond the frames it draws. Runs it under Xvfb (1024x768, full screen)
# for SECONDS (default 20) with everything on but antialiasing, whose frames fit the 30 ms pacing, and
# prints its CPU seconds per wall second next to the frame benchmark's CPU cost of the same frames
# times the frames drawn per second; the difference is waste. Then, with antialiasing 4, where a frame
# costs more than the pacing, prints the frame rate the renderer sets, measured in the viewer and by
# the benchmark. Frames drawn by the viewer are counted by the swap counter (a preloaded wrapper of
# glXSwapBuffers), so display callbacks that only waited are not counted.
#   bench/frame/idle-cost.sh [BUILD_DIR (build)] [SECONDS (20)]
set -uo pipefail
cd "$(dirname "$0")/../.."
build=$(cd "${1:-build}" && pwd)
seconds=${2:-20}
source bench/viewer-session.sh
trap session_end EXIT
for needed in orvalis orvalis-frame-bench orvalis-swap-counter.so; do
  [[ -e $build/$needed ]] || { echo "missing $build/$needed: build it first" >&2; exit 1; }
done

# Field 4 of the benchmark's row is the median CPU ms of a frame over all threads, field 3 its wall ms.
bench_row() {
  xvfb-run -a -s "-screen 0 1024x768x24" "$build/orvalis-frame-bench" --only "$1" --seconds 5 | tail -n 1
}

# Runs the viewer with the given Main.ini and prints "cpu_per_wall frames_per_second" over SECONDS,
# after a few seconds in which loading ends and the driver compiles its shaders.
viewer_figures() {
  local swaps
  swaps=$(mktemp "${TMPDIR:-/tmp}/orvalis-swaps-XXXXXX")
  session_start "$build" "$1" LD_PRELOAD="$build/orvalis-swap-counter.so" ORVALIS_SWAP_COUNT="$swaps" || return 1
  sleep 3
  local cpu0 frames0 t0 cpu1 frames1 t1
  cpu0=$(session_cpu_seconds) frames0=$(od -An -tu8 -N8 "$swaps") t0=$(date +%s.%N)
  sleep "$seconds"
  cpu1=$(session_cpu_seconds) frames1=$(od -An -tu8 -N8 "$swaps") t1=$(date +%s.%N)
  session_quit
  session_end
  rm -f "$swaps"
  awk -v c0="$cpu0" -v c1="$cpu1" -v f0="$frames0" -v f1="$frames1" -v t0="$t0" -v t1="$t1" \
    'BEGIN { printf "%.3f %.2f\n", (c1 - c0) / (t1 - t0), (f1 - f0) / (t1 - t0) }'
}

echo "machine: $(nproc) cores; each figure over ${seconds}s of the viewer, window 1024x768"
noaa=$'Use Phong 1;\nUse Antialiasing none;\nAntialiasing Power 4;\nUse CSG 1;\n'
row=$(bench_row all-noaa)
read -r viewer_cpu viewer_fps < <(viewer_figures "$noaa")
awk -v row="$row" -v cpu="$viewer_cpu" -v fps="$viewer_fps" 'BEGIN {
  split(row, f, " "); wall = f[3]; frame = f[4] / 1000
  printf "antialiasing off: benchmark frame %.2f ms wall, %.2f ms CPU (all threads)\n", wall, frame * 1000
  printf "  viewer: %.3f CPU s per wall s, %.1f frames/s drawn, %.2f ms CPU per frame drawn\n", cpu, fps,
         (fps > 0 ? 1000 * cpu / fps : 0)
  printf "  frames drawn x benchmark CPU per frame: %.3f CPU s per wall s (at the nominal 33.3 frames/s: %.3f)\n",
         fps * frame, 33.3 * frame
  printf "  waste: %.3f CPU s per wall s (%.1f %% of the viewer'"'"'s CPU)\n", cpu - fps * frame,
         (cpu > 0 ? 100 * (cpu - fps * frame) / cpu : 0)
}'

aa=$'Use Phong 1;\nUse Antialiasing 1;\nAntialiasing Power 4;\nUse CSG 1;\n'
row=$(bench_row aa4)
read -r viewer_cpu viewer_fps < <(viewer_figures "$aa")
awk -v row="$row" -v cpu="$viewer_cpu" -v fps="$viewer_fps" 'BEGIN {
  split(row, f, " ")
  printf "antialiasing 4: benchmark frame %.1f ms wall (%.2f frames/s back to back)\n", f[3], 1000 / f[3]
  printf "  viewer: %.2f frames/s drawn, %.3f CPU s per wall s, %.1f ms CPU per frame drawn (benchmark: %.1f)\n",
         fps, cpu, (fps > 0 ? 1000 * cpu / fps : 0), f[4]
}'
