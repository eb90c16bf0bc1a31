#!/bin/sh
# Regenerates the demonstration scene's images and models under Resources/.
# Every script is seeded, so a run writes the same files again. The shaders in
# Resources/Shaders are written by hand and not touched here.
# Needs python3, ImageMagick (/usr/bin/convert) and cjpeg.
set -eu
export PYTHONDONTWRITEBYTECODE=1
here=$(cd "$(dirname "$0")" && pwd)
out=$(cd "$here/../../Resources" && pwd)
cd "$here"
python3 make_sky.py "$out/Images/Sky5.jpg"
python3 make_kernel.py "$out/Images/Kernel.jpg"
python3 make_fog.py "$out/Images/Fog1.jpg"
python3 make_flower.py "$out/Images/Flower.jpg"
python3 make_skin.py "$out/Images/Skin.jpg"
python3 make_ground.py "$out/Models/Ground/Ground.obj"
python3 make_sofa.py "$out/Models/Sofa/Sofa.obj"
