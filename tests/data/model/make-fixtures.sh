#!/usr/bin/env bash
# Writes the model fixtures that come from tools: the texture image with ImageMagick and the 3DS
# file with assimp-utils (Debian's assimp-utils package, needed only to remake the fixtures).
# cube.obj and cube.mtl are written by hand, scene.ase by make-ase.py. Rewrites the files beside it.
set -euo pipefail
cd "$(dirname "$0")"
# 2 x 1: a red and a green texel.
/usr/bin/convert -size 2x1 xc:red -fill lime -draw 'point 1,0' -define png:color-type=2 -strip checker.png
assimp export cube.obj cube.3ds -f3ds >/dev/null
python3 make-ase.py
