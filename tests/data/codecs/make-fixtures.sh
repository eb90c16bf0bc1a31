#!/usr/bin/env bash
# Writes the JPEG and PNG fixtures of the codec tests with real tools, and beside each the tools' own
# decode: djpeg's PPM/PGM for JPEG (the same library as the loader, so the match is exact), and
# ImageMagick's raw 8-bit samples (.gray, .rgb, .rgba) for PNG. Also refreshes the fuzz seeds.
# Needs ImageMagick (called as /usr/bin/convert), cjpeg and djpeg.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
cd "$here"
magick=/usr/bin/convert
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Sources: a seeded plasma (photo-like, the same on every run), odd sizes so rows and MCUs are partial.
"$magick" -size 61x47 -seed 7 plasma: "$work/photo.ppm"
"$magick" -size 37x23 -seed 11 plasma: "$work/small.ppm"
# Values that are not multiples of 257 at 16 bits, so reducing them to 8 bits has to round.
"$magick" "$work/small.ppm" -depth 16 -evaluate Multiply 0.9871 "$work/small16.pam"
"$magick" "$work/small.ppm" \( +clone -colorspace Gray -fx 'i/w' \) -compose CopyOpacity -composite \
  "$work/alpha.pam"
"$magick" "$work/small16.pam" \( +clone -colorspace Gray -fx 'j/h' \) -compose CopyOpacity -composite \
  -depth 16 "$work/alpha16.pam"

# JPEG.
cjpeg -quality 90 "$work/photo.ppm" > baseline.jpg
cjpeg -quality 90 -progressive "$work/photo.ppm" > progressive.jpg
cjpeg -quality 90 -progressive -sample 1x1 "$work/photo.ppm" > progressive-444.jpg
cjpeg -quality 90 -grayscale "$work/photo.ppm" > greyscale.jpg
cjpeg -quality 90 -sample 1x1 "$work/photo.ppm" > sampling-444.jpg
cjpeg -quality 90 -restart 1 "$work/photo.ppm" > restart-markers.jpg
# 2 x 3 pixels, the top line white and the rest black: the top line must land in the last row.
"$magick" -size 2x3 xc:black -fill white -draw 'line 0,0 1,0' "$work/two-by-three.ppm"
cjpeg -quality 100 "$work/two-by-three.ppm" > two-by-three.jpg
"$magick" "$work/photo.ppm" -colorspace CMYK -quality 90 cmyk.jpg
# libjpeg skips a comment through the source's skip routine.
wrjpgcom -comment "Orvalis codec fixture: a comment segment the decoder skips" baseline.jpg > with-comment.jpg
head -c $(( $(stat -c %s baseline.jpg) * 6 / 10 )) baseline.jpg > truncated.jpg
head -c $(( $(stat -c %s progressive.jpg) / 2 )) progressive.jpg > truncated-progressive.jpg
for f in baseline progressive progressive-444 sampling-444 restart-markers two-by-three with-comment; do
  djpeg -ppm "$f.jpg" > "$f.ppm"
done
# djpeg warns about the premature end and exits with 2, having written the image.
for f in truncated truncated-progressive; do
  djpeg -ppm "$f.jpg" > "$f.ppm" 2>/dev/null || [[ $? -eq 2 ]]
done
djpeg -ppm greyscale.jpg > greyscale.pgm

# PNG: every colour type and bit depth, palettes with and without transparency, interlaced files.
png() {  # name reference-kind source convert-options... (the output last)
  local name=$1 kind=$2 source=$3
  shift 3
  # Without the time and date chunks the same run writes the same bytes.
  "$magick" "$work/$source" -define png:exclude-chunk=date,time "$@"
  "$magick" "$name.png" -depth 8 "$kind:$name.$kind"
}
grey=(-colorspace Gray)
png grey-1 gray small.ppm "${grey[@]}" -threshold 50% -define png:bit-depth=1 -define png:color-type=0 grey-1.png
png grey-2 gray small.ppm "${grey[@]}" -posterize 4 -define png:bit-depth=2 -define png:color-type=0 grey-2.png
png grey-4 gray small.ppm "${grey[@]}" -posterize 16 -define png:bit-depth=4 -define png:color-type=0 grey-4.png
png grey-8 gray small.ppm "${grey[@]}" -define png:bit-depth=8 -define png:color-type=0 grey-8.png
png grey-16 gray small16.pam "${grey[@]}" -define png:bit-depth=16 -define png:color-type=0 grey-16.png
png grey-alpha-8 gray alpha.pam "${grey[@]}" -define png:bit-depth=8 -define png:color-type=4 grey-alpha-8.png
png grey-alpha-16 gray alpha16.pam "${grey[@]}" -define png:bit-depth=16 -define png:color-type=4 grey-alpha-16.png
png rgb-8 rgb small.ppm PNG24:rgb-8.png
png rgb-16 rgb small16.pam PNG48:rgb-16.png
png rgba-8 rgba alpha.pam PNG32:rgba-8.png
png rgba-16 rgba alpha16.pam PNG64:rgba-16.png
png palette-1 rgb small.ppm -colors 2 -define png:bit-depth=1 PNG8:palette-1.png
png palette-2 rgb small.ppm -colors 4 -define png:bit-depth=2 PNG8:palette-2.png
png palette-4 rgb small.ppm -colors 16 -define png:bit-depth=4 PNG8:palette-4.png
png palette-8 rgb small.ppm PNG8:palette-8.png
png palette-transparent rgb alpha.pam -channel A -threshold 50% +channel PNG8:palette-transparent.png
png grey-2-interlaced gray small.ppm "${grey[@]}" -posterize 4 -define png:bit-depth=2 -define png:color-type=0 \
  -interlace PNG grey-2-interlaced.png
png grey-alpha-8-interlaced gray alpha.pam "${grey[@]}" -define png:bit-depth=8 -define png:color-type=4 \
  -interlace PNG grey-alpha-8-interlaced.png
png rgb-8-interlaced rgb small.ppm -interlace PNG PNG24:rgb-8-interlaced.png
png palette-4-interlaced rgb small.ppm -colors 16 -define png:bit-depth=4 -interlace PNG PNG8:palette-4-interlaced.png
png rgba-16-interlaced rgba alpha16.pam -interlace PNG PNG64:rgba-16-interlaced.png

# Broken and misnamed files.
head -c 33 rgb-8.png > cut-after-header.png  # signature and IHDR only
{ printf '\x89PNX'; tail -c +5 rgb-8.png; } > wrong-signature.png
cp rgb-8.png png-data.jpg

# Fuzz seeds: a few small files of each kind.
cp baseline.jpg progressive.jpg greyscale.jpg restart-markers.jpg truncated.jpg "$root/fuzz/jpeg/corpus/"
cp palette-1.png grey-alpha-16.png rgb-8.png rgba-16-interlaced.png palette-transparent.png "$root/fuzz/png/corpus/"
