#!/usr/bin/env bash
# Soak: the real viewer at antialiasing 4 with everything on, driven for SECONDS (default 600) by random
# but seeded keys, wheel notches and drags through the X server, then Escape. Reports a crash (the
# viewer ending early or not with status 0), the "glError" records of its log, and its resident memory
# at the start, every minute and at the end. Not part of the test suite.
#   bench/soak/soak.sh [BUILD_DIR (build)] [SECONDS (600)] [SEED (1)]
set -uo pipefail
cd "$(dirname "$0")/../.."
build=$(cd "${1:-build}" && pwd)
seconds=${2:-600}
seed=${3:-1}
source bench/viewer-session.sh
trap session_end EXIT

keys=(w s a d Up Down Left Right Return)
ini=$'Use Phong 1;\nUse Antialiasing 1;\nAntialiasing Power 4;\nUse CSG 1;\n'
# The swap counter (when built) counts the frames drawn.
swaps="${TMPDIR:-/tmp}/orvalis-soak-swaps.$$"
preload=()
[[ -f $build/orvalis-swap-counter.so ]] && preload=(LD_PRELOAD="$build/orvalis-swap-counter.so")
session_start "$build" "$ini" ORVALIS_SWAP_COUNT="$swaps" "${preload[@]}" || exit 1

sleep 5
rss_start=$(session_rss_kb)
echo "seed $seed, ${seconds}s at antialiasing 4; VmRSS at start ${rss_start} kB"

RANDOM=$seed
actions=0 key_presses=0 notches=0 drags=0
start=$SECONDS next_report=60
while ((SECONDS - start < seconds)); do
  session_running || break
  choice=$((RANDOM % 10))
  if ((choice < 5)); then
    burst=()
    for ((i = RANDOM % 5; i >= 0; i--)); do burst+=("${keys[RANDOM % ${#keys[@]}]}"); done
    xdotool key --delay 40 "${burst[@]}"
    ((key_presses += ${#burst[@]}))
  elif ((choice < 7)); then
    n=$((RANDOM % 4 + 1))
    xdotool click --repeat "$n" --delay 40 $((RANDOM % 2 + 4))
    ((notches += n))
  else
    # Points anywhere on the 1024x768 screen, borders included, so the pointer warp is exercised.
    path=(mousemove $((RANDOM % 1024)) $((RANDOM % 768)) mousedown 1)
    for ((i = RANDOM % 5 + 1; i > 0; i--)); do
      path+=(sleep 0.03 mousemove $((RANDOM % 1024)) $((RANDOM % 768)))
    done
    xdotool "${path[@]}" sleep 0.03 mouseup 1
    ((drags++))
  fi
  ((actions++))
  if ((SECONDS - start >= next_report)); then
    echo "  $((SECONDS - start))s: $actions actions, VmRSS $(session_rss_kb) kB"
    ((next_report += 60))
  fi
  sleep 0.$((RANDOM % 3))
done

crashed=no
if session_running; then
  rss_end=$(session_rss_kb)
  session_quit
  [[ $SESSION_STATUS -ne 0 ]] && crashed="yes (exit status $SESSION_STATUS after Escape)"
else
  rss_end=-
  wait "$SESSION_VIEWER"
  crashed="yes (ended after $((SECONDS - start))s with status $?)"
fi
frames=-
[[ -f $swaps ]] && frames=$(od -An -tu8 -N8 "$swaps" | tr -d ' ') && rm -f "$swaps"
gl_errors=$(grep -c ' - glError :: ' "$SESSION_ROOT/Log/Main.log")

echo "actions $actions: $key_presses keys, $notches wheel notches, $drags drags; frames drawn $frames"
echo "crash: $crashed"
echo "glError records in the log: $gl_errors"
echo "VmRSS start ${rss_start} kB, end ${rss_end} kB"
[[ $crashed == no && $gl_errors -eq 0 ]]
