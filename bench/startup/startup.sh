#!/usr/bin/env bash
# startup.sh BUILD [RUNS]: the viewer's start against a bare GLUT program, both on one X server that
# is already running. The viewer draws the demonstration scene without a model, antialiasing off,
# --screenshot --frames 1 --window 640x480 (the PNG included); the peer (orvalis-bare-glut) opens a
# 640 x 480 window of the same display mode and swaps one cleared frame. The two alternate, RUNS
# times each (default 11); prints every wall time and the medians and their ratio.
set -euo pipefail
build=$(cd "${1:?usage: startup.sh BUILD [RUNS]}" && pwd)
runs=${2:-11}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

scratch=$(mktemp -d)
server=
cleanup() {
  [[ -n $server ]] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

mkdir -p "$scratch/bin" "$scratch/Log"
cp "$source_dir/bin/Main.ini" "$scratch/bin/"
ln -s "$source_dir/Resources" "$scratch/Resources"

# -displayfd: the server writes its display number once it accepts clients.
exec {ready}<> <(:)
Xvfb -displayfd "$ready" -screen 0 1024x768x24 -nolisten tcp -noreset >"$scratch/xvfb.log" 2>&1 &
server=$!
read -r -u "$ready" number
export DISPLAY=":$number"

milliseconds() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}

viewer_times=() bare_times=()
for ((i = 0; i < runs; ++i)); do
  viewer_times+=("$(cd "$scratch/bin" && milliseconds "$build/orvalis" --antialiasing off --window 640x480 \
    --screenshot "$scratch/shot.png" --frames 1)")
  bare_times+=("$(milliseconds "$build/orvalis-bare-glut")")
done

median() { printf '%s\n' "$@" | sort -n | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }
viewer=$(median "${viewer_times[@]}")
bare=$(median "${bare_times[@]}")
echo "viewer ms: ${viewer_times[*]}"
echo "bare   ms: ${bare_times[*]}"
echo "median viewer $viewer ms, bare GLUT $bare ms, ratio $(awk -v v="$viewer" -v b="$bare" 'BEGIN { printf "%.2f", v / b }')"
