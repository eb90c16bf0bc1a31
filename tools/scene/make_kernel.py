"""Writes Resources/Images/Kernel.jpg: the sphere's environment map, in the
layout of sphere-map texture generation.

Each texel (s, t) is the mirror reflection seen on a unit sphere at the normal
(2s - 1, 2t - 1, nz) when looking down -z; the reflected ray picks its colour
from a made-up surrounding: a blue sky with soft clouds and a sun, a hazy
mountain skyline, and a chequered floor fading into haze, which is what makes a
ball read as polished metal. Four rays per texel smooth the chequer's edges.
"""

import math
import os
import sys
import tempfile

import raster
from valuenoise import ValueNoise

SIZE = 512
SEED = 3

SUN = (-0.45, 0.62, 0.64)
HORIZON = (0.86, 0.88, 0.92)
ZENITH = (0.26, 0.45, 0.82)
MOUNTAIN = (0.36, 0.40, 0.50)
TILE_LIGHT = (0.72, 0.70, 0.66)
TILE_DARK = (0.12, 0.11, 0.11)
FLOOR_HAZE = (0.58, 0.59, 0.62)


def normalised(v):
    n = math.sqrt(sum(c * c for c in v))
    return tuple(c / n for c in v)


class Surroundings:
    def __init__(self):
        self.clouds = ValueNoise(SEED)
        self.ridge = ValueNoise(SEED + 1)
        self.sun = normalised(SUN)

    def sky(self, r):
        x, y, z = r
        sky = raster.mix(HORIZON, ZENITH, math.sqrt(y))
        # Clouds on a flat layer above: far clouds crowd towards the horizon.
        k = 1.0 / (y + 0.08)
        c = self.clouds.fractal(x * k * 1.6, z * k * 1.6)
        density = raster.smoothstep(0.5, 0.72, c) * raster.smoothstep(0.02, 0.2, y)
        sky = raster.mix(sky, (0.97, 0.97, 0.98), density * 0.85)
        d = max(0.0, sum(a * b for a, b in zip(r, self.sun)))
        glow = d ** 600 * 4.0 + d ** 24 * 0.35
        sky = tuple(c + glow for c in sky)
        azimuth = math.atan2(x, z)
        top = 0.03 + 0.09 * self.ridge.fractal(azimuth * 3.0, 0.5, 3)
        if y < top:
            sky = raster.mix(MOUNTAIN, HORIZON, 0.35 + 0.5 * (1.0 - y / top) ** 3)
        return sky

    def floor(self, r):
        x, y, z = r
        distance = 1.0 / -y
        u, v = x * distance * 1.2, z * distance * 1.2
        tile = TILE_LIGHT if (math.floor(u) + math.floor(v)) % 2 == 0 else TILE_DARK
        return raster.mix(tile, FLOOR_HAZE, raster.smoothstep(2.0, 30.0, distance))

    def colour(self, r):
        if r[1] >= 0.0:
            return self.sky(r)
        return self.floor(r)


def reflection(px, py):
    """The reflected ray for the sphere-map texel coordinate (px, py) in [-1, 1]."""
    d2 = px * px + py * py
    if d2 > 0.998:
        scale = math.sqrt(0.998 / d2)
        px, py, d2 = px * scale, py * scale, 0.998
    nz = math.sqrt(1.0 - d2)
    # Reflect the view ray (0, 0, -1) about the normal (px, py, nz).
    return (2.0 * nz * px, 2.0 * nz * py, 2.0 * nz * nz - 1.0)


def main(out_path):
    world = Surroundings()
    pixels = bytearray(SIZE * SIZE * 3)
    offsets = ((0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75))
    for j in range(SIZE):
        for i in range(SIZE):
            total = [0.0, 0.0, 0.0]
            for ox, oy in offsets:
                s = (i + ox) / SIZE
                t = 1.0 - (j + oy) / SIZE  # rows are written top first
                c = world.colour(reflection(2.0 * s - 1.0, 2.0 * t - 1.0))
                for k in range(3):
                    total[k] += c[k]
            at = (j * SIZE + i) * 3
            for k in range(3):
                pixels[at + k] = raster.to_byte(total[k] / len(offsets))
    with tempfile.TemporaryDirectory() as tmp:
        ppm = os.path.join(tmp, "kernel.ppm")
        raster.write_ppm(ppm, SIZE, SIZE, pixels)
        raster.encode_jpeg(ppm, out_path)


if __name__ == "__main__":
    main(sys.argv[1])
