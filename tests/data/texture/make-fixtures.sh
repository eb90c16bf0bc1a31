#!/usr/bin/env bash
# Writes the texture loader fixtures with ImageMagick and netpbm. The tests compare our decoding
# with ImageMagick's own decoding of these files. Run from anywhere; rewrites the files beside it.
set -euo pipefail
cd "$(dirname "$0")"
im=/usr/bin/convert
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# 13 x 7: odd width, so 24-bit BMP rows carry padding; every pixel differs from its neighbours.
$im -size 13x7 xc: -channel R -fx 'i/w' -channel G -fx 'j/h' -channel B -fx '((i+2*j)%5)/4' +channel \
  "$work/picture.png"
$im "$work/picture.png" -alpha set -channel A -fx '(i+j)/(w+h)' +channel "$work/picture-alpha.png"
# 64 x 32 with alpha steps, for the DXT files (whole 4 x 4 blocks).
$im -size 64x32 xc: -channel R -fx 'i/w' -channel G -fx 'j/h' -channel B -fx '((i+2*j)%5)/4' +channel \
  -alpha set -channel A -fx '(i%8)/7' +channel "$work/blocks.png"
$im -size 256x256 gradient:orange-navy "$work/large.png"

mkdir -p bmp tga dds
# The 40-byte information header only comes with the BMP3: prefix.
$im "$work/picture.png" -type TrueColor BMP3:bmp/rgb24.bmp
$im "$work/picture-alpha.png" -define bmp3:alpha=true BMP3:bmp/rgba32.bmp
$im "$work/picture.png" -colors 200 -type Palette -compress None BMP3:bmp/pal8.bmp
$im "$work/picture.png" -colors 16 -type Palette -compress None BMP3:bmp/pal4.bmp
$im "$work/picture.png" -colors 200 -type Palette -compress RLE BMP3:bmp/rle8.bmp
# ImageMagick's 1-bit palette is white then black: only the palette tells the colours.
$im "$work/picture.png" -monochrome BMP3:bmp/mono1-white-first.bmp
$im "$work/picture.png" -monochrome pbm:- | ppmtobmp -windows >bmp/mono1-netpbm.bmp 2>/dev/null
# BMP: writes the 108-byte header for a picture without a rendering intent, the 124-byte one with.
for version in v4:Undefined:108 v5:Perceptual:124; do
  IFS=: read -r name intent size <<<"$version"
  $im "$work/picture.png" -intent "$intent" -type TrueColor BMP:bmp/$name-rgb24.bmp
  $im "$work/picture-alpha.png" -intent "$intent" BMP:bmp/$name-argb32.bmp
  $im "$work/picture.png" -intent "$intent" -type TrueColor -define bmp:subtype=RGB565 BMP:bmp/$name-rgb565.bmp
  $im "$work/picture.png" -intent "$intent" -type TrueColor -define bmp:subtype=RGB555 BMP:bmp/$name-rgb555.bmp
  $im "$work/picture-alpha.png" -intent "$intent" -define bmp:subtype=ARGB1555 BMP:bmp/$name-argb1555.bmp
  $im "$work/picture-alpha.png" -intent "$intent" -define bmp:subtype=ARGB4444 BMP:bmp/$name-argb4444.bmp
  $im "$work/picture.png" -intent "$intent" -colors 200 -type Palette -compress None BMP:bmp/$name-pal8.bmp
  $im "$work/picture.png" -intent "$intent" -colors 200 -type Palette -compress RLE BMP:bmp/$name-rle8.bmp
  for file in bmp/$name-*.bmp; do
    header=$(od -An -tu4 -j14 -N4 "$file" | tr -d ' ')
    [[ $header == "$size" ]] || { echo "$file: a $header-byte header, not $size" >&2; exit 1; }
  done
done
# The bit-field layouts ImageMagick does not write.
python3 make-bmp-fixtures.py

$im "$work/picture.png" tga/rgb24.tga
$im "$work/picture.png" -compress RLE tga/rgb24-rle.tga
$im "$work/picture-alpha.png" tga/rgba32.tga
$im "$work/picture.png" -orient TopLeft tga/rgb24-topleft.tga
$im "$work/picture.png" -colorspace Gray tga/grey8.tga
$im "$work/picture.png" -colorspace Gray -compress RLE tga/grey8-rle.tga
$im "$work/picture.png" -colors 20 -type Palette tga/mapped8.tga
$im "$work/picture.png" -colors 20 -type Palette -compress RLE tga/mapped8-rle.tga
# netpbm writes an identification field and a 91-entry map.
$im "$work/picture.png" ppm:"$work/picture.ppm"
pamtotga -norle "$work/picture.ppm" >tga/mapped8-netpbm.tga 2>/dev/null
pamtotga "$work/picture.ppm" >tga/mapped8-rle-netpbm.tga 2>/dev/null

# dds:mipmaps counts the levels below the first.
$im "$work/blocks.png" -define dds:compression=dxt1 -define dds:mipmaps=0 dds/dxt1.dds
$im "$work/blocks.png" -define dds:compression=dxt1 dds/dxt1-mips.dds
$im "$work/blocks.png" -define dds:compression=dxt5 -define dds:mipmaps=0 dds/dxt5.dds
$im "$work/blocks.png" -define dds:compression=dxt5 -define dds:mipmaps=3 dds/dxt5-mips.dds
$im "$work/picture-alpha.png" -define dds:compression=dxt5 -define dds:mipmaps=0 dds/dxt5-13x7.dds
$im "$work/large.png" -define dds:compression=dxt1 dds/dxt1-256-mips.dds
$im "$work/picture-alpha.png" -define dds:compression=none -define dds:mipmaps=0 dds/bgra32.dds
# ImageMagick writes tight 24-bit rows and says so with the pitch flag; the odd width shows it.
$im "$work/blocks.png" -alpha off -define dds:compression=none -define dds:mipmaps=0 dds/bgr24.dds
$im "$work/picture.png" -alpha off -define dds:compression=none -define dds:mipmaps=0 dds/bgr24-13x7.dds
