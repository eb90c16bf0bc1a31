#!/usr/bin/env bash
# Frame time of the viewer with a model of 2 M triangles and no antialiasing, against another build:
#   bench/frame/model-frame.sh BEFORE_VIEWER [AFTER_VIEWER] [ROUNDS]
# AFTER_VIEWER defaults to build/orvalis, ROUNDS to 9. Each round runs both viewers, interleaved, with
# --screenshot at 1280 x 720 for 3 and for 13 frames; a frame's time is the difference over 10, so the
# start and the model's reading drop out. Prints each round and the medians. Needs xvfb-run and
# /usr/bin/python3. Each viewer runs in a scratch tree of its own, with its build's Resources/.
set -euo pipefail
cd "$(dirname "$0")/../.."

before=$(realpath "$1")
after=$(realpath "${2:-build/orvalis}")
rounds=${3:-9}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The grid the frame bench's model rows draw: 1000 x 1000 quads, rippled.
/usr/bin/python3 - "$scratch/grid.obj" <<'PY'
import math, sys
side = 1000
with open(sys.argv[1], "w") as out:
    for z in range(side + 1):
        out.write("".join("v %.5f %.5f %.5f\n" % (x / side - 0.5, 0.05 * math.sin(x / side * 25) *
                  math.cos(z / side * 19), z / side - 0.5) for x in range(side + 1)))
    row = side + 1
    for z in range(side):
        out.write("".join("f %d %d %d %d\n" % (z * row + x + 1, (z + 1) * row + x + 1, (z + 1) * row + x + 2,
                  z * row + x + 2) for x in range(side)))
PY

settings=$'Use Phong 1;\nUse Antialiasing none;\nAntialiasing Power 4;\nUse CSG 1;\n'
for name in before after; do
  viewer=${!name}
  mkdir -p "$scratch/$name/bin" "$scratch/$name/Log"
  ln -s "$(dirname "$viewer")/../Resources" "$scratch/$name/Resources"
  printf '%s' "$settings" >"$scratch/$name/bin/Main.ini"
done

# microseconds NAME FRAMES: wall time of one screenshot run. A run that fails (an X server that could
# not be opened, on a machine where other servers start and stop) is run again, up to three times.
microseconds() {
  local viewer=${!1}
  local start
  for attempt in 1 2 3; do
    start=$(date +%s%N)
    if (cd "$scratch/$1/bin" && xvfb-run -a -s "-screen 0 1280x720x24" "$viewer" "$scratch/grid.obj" \
      --window 1280x720 --frames "$2" --screenshot "$scratch/$1-$2.png" >/dev/null 2>&1); then
      echo $((($(date +%s%N) - start) / 1000))
      return
    fi
  done
  echo "$1: the viewer failed three times" >&2
  exit 1
}

printf '%-6s %12s %12s %7s\n' round "before ms" "after ms" ratio
results=()
for ((round = 1; round <= rounds; ++round)); do
  row=()
  for name in before after; do
    short=$(microseconds "$name" 3)
    long=$(microseconds "$name" 13)
    row+=("$(((long - short) / 10))")
  done
  awk -v r="$round" -v b="${row[0]}" -v a="${row[1]}" 'BEGIN { printf "%-6d %12.1f %12.1f %7.3f\n", r, b / 1e3, a / 1e3, a / b }'
  results+=("${row[0]} ${row[1]}")
done
printf '%s\n' "${results[@]}" | /usr/bin/python3 -c '
import statistics, sys
rows = [tuple(float(v) / 1e3 for v in line.split()) for line in sys.stdin if line.strip()]
b = statistics.median(r[0] for r in rows); a = statistics.median(r[1] for r in rows)
print("median %12.1f %12.1f %7.3f" % (b, a, a / b))'
