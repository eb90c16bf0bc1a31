"""Writes Resources/Images/Skin.jpg: brown leather for the sofa, seamless in both
directions.

The grain is cellular: every pixel measures its distance to the nearest and the
second-nearest of a few thousand jittered points (wrapping round the edges), so
each cell is a pebble and the narrow band where two cells meet a crease. The
relief is shaded from above-left and tinted with a slow variation of the hide."""

import math
import os
import random
import sys
import tempfile

import raster

SIZE = 512
SEED = 11
CELL = 16  # grid step of the jittered points, in pixels; divides SIZE

HIDE = [
    (0.00, (0.17, 0.07, 0.03)),
    (0.50, (0.34, 0.15, 0.07)),
    (1.00, (0.46, 0.23, 0.11)),
]


def cell_relief(rng):
    """Height per pixel in [0, 1]: low in the creases, domed inside each cell."""
    n = SIZE // CELL
    points = [[(i + rng.random(), j + rng.random()) for i in range(n)] for j in range(n)]
    relief = bytearray(SIZE * SIZE)
    for y in range(SIZE):
        gy = (y + 0.5) / CELL
        cy = int(gy)
        for x in range(SIZE):
            gx = (x + 0.5) / CELL
            cx = int(gx)
            d1 = d2 = 9.0
            for dj in (-1, 0, 1):
                row = points[(cy + dj) % n]
                for di in (-1, 0, 1):
                    px, py = row[(cx + di) % n]
                    # Bring the neighbour's point next to this cell across the wrap.
                    px += cx + di - (cx + di) % n
                    py += cy + dj - (cy + dj) % n
                    d = (px - gx) ** 2 + (py - gy) ** 2
                    if d < d1:
                        d1, d2 = d, d1
                    elif d < d2:
                        d2 = d
            edge = math.sqrt(d2) - math.sqrt(d1)
            relief[y * SIZE + x] = raster.to_byte(raster.smoothstep(0.0, 0.22, edge) * (1.0 - 0.35 * math.sqrt(d1)))
    return relief


def main(out_path):
    rng = random.Random(SEED)
    with tempfile.TemporaryDirectory() as tmp:
        relief = os.path.join(tmp, "relief.pgm")
        shade = os.path.join(tmp, "shade.pgm")
        hide = os.path.join(tmp, "hide.pgm")
        ramp = os.path.join(tmp, "ramp.ppm")
        tinted = os.path.join(tmp, "tinted.ppm")
        raster.write_pgm(relief, SIZE, SIZE, cell_relief(rng))
        raster.convert(relief, "-virtual-pixel", "tile", "-blur", "0x0.8",
                       "-shade", "135x55", "-auto-level", "-level", "-70%,150%", shade)
        raster.soft_noise(hide, SIZE, SIZE, SEED, [60, 20, 1.0], [0.55, 0.3, 0.15])
        raster.ramp_ppm(ramp, HIDE)
        raster.convert(hide, "-level", "-25%,125%", ramp, "-clut", shade,
                       "-compose", "Overlay", "-composite", "-type", "TrueColor",
                       "-depth", "8", "ppm:" + tinted)
        raster.encode_jpeg(tinted, out_path)


if __name__ == "__main__":
    main(sys.argv[1])
