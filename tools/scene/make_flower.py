"""Writes Resources/Images/Flower.jpg: the ground's texture, a meadow of grass
with small flowers, seamless in both directions so the ground's texture
coordinates can repeat it many times.

The grass is fractal noise through a green ramp with fine blade-sized grain; the
flowers are drawn here with wrap-around, five petals round a yellow heart."""

import math
import os
import random
import sys
import tempfile

import raster

SIZE = 512
SEED = 7
FLOWERS = 260

GRASS = [
    (0.00, (0.13, 0.25, 0.07)),
    (0.45, (0.27, 0.45, 0.12)),
    (0.80, (0.43, 0.58, 0.18)),
    (1.00, (0.60, 0.66, 0.27)),
]
PETALS = [
    (0.96, 0.96, 0.92),
    (0.98, 0.86, 0.25),
    (0.93, 0.60, 0.76),
    (0.72, 0.62, 0.92),
    (0.96, 0.96, 0.92),
]
HEART = (0.98, 0.72, 0.12)


def blend_disc(pixels, cx, cy, radius, colour, opacity):
    """Paints a soft-edged disc, wrapping round the picture's edges."""
    r = int(math.ceil(radius + 1))
    for y in range(int(cy) - r, int(cy) + r + 1):
        for x in range(int(cx) - r, int(cx) + r + 1):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            a = opacity * raster.clamp01(radius + 0.5 - d)
            if a <= 0.0:
                continue
            k = ((y % SIZE) * SIZE + (x % SIZE)) * 3
            for c in range(3):
                pixels[k + c] = raster.to_byte(pixels[k + c] / 255.0 * (1.0 - a) + colour[c] * a)


def main(out_path):
    with tempfile.TemporaryDirectory() as tmp:
        broad = os.path.join(tmp, "broad.pgm")
        grain = os.path.join(tmp, "grain.pgm")
        ramp = os.path.join(tmp, "ramp.ppm")
        grass = os.path.join(tmp, "grass.ppm")
        raster.soft_noise(broad, SIZE, SIZE, SEED, [48, 16, 5], [0.5, 0.3, 0.2])
        raster.soft_noise(grain, SIZE, SIZE, SEED + 1, [0.7, 1.6], [0.6, 0.4])
        raster.ramp_ppm(ramp, GRASS)
        # Grain darkens and lightens the broad colour like blades catching light.
        raster.convert(broad, "-level", "-35%,135%", ramp, "-clut", "(", grain, "-level", "-60%,160%", ")",
                       "-compose", "Overlay", "-composite", "-type", "TrueColor",
                       "-depth", "8", "ppm:" + grass)
        _, _, _, pixels = raster.read_pnm(grass)

        rng = random.Random(SEED)
        for _ in range(FLOWERS):
            cx, cy = rng.uniform(0, SIZE), rng.uniform(0, SIZE)
            size = rng.uniform(0.8, 1.4)
            petal = PETALS[rng.randrange(len(PETALS))]
            turn = rng.uniform(0, 2 * math.pi)
            blend_disc(pixels, cx + 0.8, cy + 1.0, 4.2 * size, (0.08, 0.16, 0.04), 0.35)
            for p in range(5):
                a = turn + p * 2 * math.pi / 5
                blend_disc(pixels, cx + math.cos(a) * 2.3 * size, cy + math.sin(a) * 2.3 * size,
                           1.7 * size, petal, 0.95)
            blend_disc(pixels, cx, cy, 1.2 * size, HEART, 1.0)

        out = os.path.join(tmp, "flower.ppm")
        raster.write_ppm(out, SIZE, SIZE, pixels)
        raster.encode_jpeg(out, out_path)


if __name__ == "__main__":
    main(sys.argv[1])
