#!/usr/bin/env bash
# The demonstration scene's pictures that every later build must repeat pixel for pixel, made with the
# viewer the scene was built with (the build of the commit before the user's model got a look of its
# own): the README's three settings from the README's camera at the 60th frame on a 400 x 300 screen,
# and the shipped settings in a 640 x 480 window on a 640 x 480 screen. The window's picture was made
# again once a --screenshot run without --camera started its shown camera at the steering camera (so
# that no picture shows a camera still settling): the design's shown camera settles within a float's
# last place of it, which moved 381 of its 307 200 pixels.
#   tests/data/scene/make-reference-pictures.sh VIEWER [NAME...]
# Writes reference-*.png beside this script. Each viewer runs in a scratch tree with this
# repository's Resources/.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repository=$(cd "$here/../../.." && pwd)
viewer=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

all_on=$'Use Phong 1;\nUse Antialiasing 1;\nAntialiasing Power 4;\nUse CSG 1;\n'
all_off=$'Use Phong none;\nUse Antialiasing none;\nAntialiasing Power none;\nUse CSG none;\n'
samples_8=$'Use Phong 1;\nUse Antialiasing 1;\nAntialiasing Power 8;\nUse CSG 1;\n'

# picture NAME SCREEN SETTINGS [ARGUMENTS...]. A run whose X server could not be opened (other servers
# start and stop on a shared machine) is tried again, up to three times.
picture() {
  local name=$1 screen=$2 settings=$3
  shift 3
  mkdir -p "$scratch/$name/bin" "$scratch/$name/Log"
  ln -s "$repository/Resources" "$scratch/$name/Resources"
  printf '%s' "$settings" >"$scratch/$name/bin/Main.ini"
  for attempt in 1 2 3; do
    if (cd "$scratch/$name/bin" &&
      xvfb-run -a -s "-screen 0 ${screen}x24" "$viewer" --screenshot "$here/reference-$name.png" "$@"); then
      echo "reference-$name.png"
      return
    fi
  done
  exit 1
}

# Without NAMEs every picture is made; with them only those named.
wanted() { [[ ${#names[@]} -eq 0 ]] || [[ " ${names[*]} " == *" $1 "* ]]; }
names=("${@:2}")
camera=(--camera 15,4,-35,-0.3,-7 --frames 60)
wanted all-on && picture all-on 400x300 "$all_on" "${camera[@]}"
wanted all-off && picture all-off 400x300 "$all_off" "${camera[@]}"
wanted antialiasing-8 && picture antialiasing-8 400x300 "$samples_8" "${camera[@]}"
wanted window && picture window 640x480 "$all_on" --window 640x480
