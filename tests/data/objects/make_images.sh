#!/bin/sh
# Makes the images of the scene-object tests with ImageMagick. Run from anywhere; writes beside itself.
# /usr/bin/convert explicitly: a convert earlier in PATH may alter pixels.
set -eu
cd "$(dirname "$0")/Images"
convert=/usr/bin/convert

# The sky: four bands of 64 rows, top to bottom yellow, blue, green, red. Images load bottom row
# first, so red holds t in [0, 0.25), green [0.25, 0.5), blue [0.5, 0.75), yellow [0.75, 1].
# Band edges fall on JPEG block edges and chroma is not subsampled, so each band stays flat.
"$convert" -size 64x64 xc:'rgb(220,220,30)' xc:'rgb(30,30,220)' xc:'rgb(30,200,30)' xc:'rgb(220,30,30)' \
    -append -sampling-factor 1x1 -quality 100 Sky5.jpg

# One colour each: the sphere's environment map and the fog texture.
"$convert" -size 64x64 xc:'rgb(200,120,40)' -sampling-factor 1x1 -quality 100 Kernel.jpg
"$convert" -size 16x16 xc:'rgb(128,128,128)' -sampling-factor 1x1 -quality 100 Fog1.jpg

# The same 8 x 4 picture in each format the texture part loads: left half orange, right half teal.
"$convert" -size 4x4 xc:'rgb(250,130,20)' xc:'rgb(20,160,150)' +append -type TrueColor flat.ppm
"$convert" flat.ppm BMP3:Flat.bmp
"$convert" flat.ppm Flat.tga
"$convert" flat.ppm PNG24:Flat.png
"$convert" flat.ppm -sampling-factor 1x1 -quality 100 Flat.jpg
rm flat.ppm
