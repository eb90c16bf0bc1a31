"""Writes Resources/Models/Ground/Ground.obj: the scene's ground, a height field
over x, z in [-100, 100].

Where the camera roams (x, z in [-55, 55]) it undulates gently around y = 0;
round the origin it sinks into a hollow four units deep, out of which the
sphere (centre (0, -8, 0), radius 10) rises as a dome; towards (0, 60) it
climbs to a flat rise at y = 9 for the sofa, steep on the side facing the
camera's start and gentle behind; past the camera's box it rises into a rim of
hills that hides the ground's edge. Grid lines are dense where the shape
changes and sparse far out, and the texture repeats every ten units.
"""

import math
import sys

from objfile import Mesh
from valuenoise import ValueNoise
import raster

EXTENT = 100.0
TEXTURE_REPEAT = 10.0
SEED = 21

HOLLOW_DEPTH, HOLLOW_RADIUS = 4.0, 22.0
RISE_TOP = 9.0
PLATEAU_X = 13.0              # half-width of the flat top
PLATEAU_Z = (55.0, 68.0)      # front and back edge of the flat top
SLOPE_FRONT, SLOPE_BACK, SLOPE_SIDE = 10.0, 25.0, 20.0

NOISE = ValueNoise(SEED)


def hollow(x, z):
    r = math.hypot(x, z)
    if r >= HOLLOW_RADIUS:
        return 0.0
    return -HOLLOW_DEPTH * (1.0 - (r / HOLLOW_RADIUS) ** 2) ** 2


def rise_weight(x, z):
    """1 on the flat top, falling smoothly to 0 at the foot of its slopes."""
    ex = max(abs(x) - PLATEAU_X, 0.0) / SLOPE_SIDE
    if z < PLATEAU_Z[0]:
        ez = (PLATEAU_Z[0] - z) / SLOPE_FRONT
    elif z > PLATEAU_Z[1]:
        ez = (z - PLATEAU_Z[1]) / SLOPE_BACK
    else:
        ez = 0.0
    return 1.0 - raster.smoothstep(0.0, 1.0, math.hypot(ex, ez))


def rim(x, z):
    """Hills beyond the camera's box, up to about 18 units at the edge."""
    d = (abs(x) ** 6 + abs(z) ** 6) ** (1.0 / 6.0)
    t = raster.smoothstep(60.0, EXTENT, d)
    return t * (8.0 + 12.0 * NOISE.fractal(x / 35.0, z / 35.0, 3))


def height(x, z):
    rolling = 0.3 * math.sin(0.13 * x + 0.4) * math.cos(0.11 * z + 1.1)
    rolling += 0.5 * (NOISE.fractal(x / 14.0 + 40.0, z / 14.0, 3) - 0.5)
    ground = rolling + hollow(x, z) + rim(x, z)
    w = rise_weight(x, z)
    return ground + (RISE_TOP - ground) * w


def grid_lines(fine_zones, fine, coarse, ramp):
    """Coordinates from -EXTENT to EXTENT, `fine` apart inside the zones and
    widening to `coarse` over `ramp` units outside them."""
    def step(c):
        gap = min(max(lo - c, c - hi, 0.0) for lo, hi in fine_zones)
        return fine + (coarse - fine) * raster.smoothstep(0.0, ramp, gap)
    lines = [-EXTENT]
    while lines[-1] < EXTENT:
        lines.append(lines[-1] + step(lines[-1]))
    # Stretch the last step so the grid ends exactly at the edge.
    scale = 2.0 * EXTENT / (lines[-1] + EXTENT)
    return [-EXTENT + (c + EXTENT) * scale for c in lines]


def main(out_path):
    xs = grid_lines([(-24.0, 24.0)], 2.0, 8.0, 45.0)
    zs = grid_lines([(-24.0, 24.0), (40.0, 72.0)], 2.0, 8.0, 40.0)
    mesh = Mesh()
    index = {}
    for j, z in enumerate(zs):
        for i, x in enumerate(xs):
            index[i, j] = mesh.vertex((x, height(x, z), z), (x / TEXTURE_REPEAT, z / TEXTURE_REPEAT))
    for j in range(len(zs) - 1):
        for i in range(len(xs) - 1):
            a, b = index[i, j], index[i + 1, j]
            c, d = index[i + 1, j + 1], index[i, j + 1]
            ya, yb, yc, yd = (mesh.positions[k][1] for k in (a, b, c, d))
            # Counter-clockwise seen from above; split along the flatter diagonal.
            if abs(ya - yc) <= abs(yb - yd):
                mesh.triangle(a, d, c)
                mesh.triangle(a, c, b)
            else:
                mesh.triangle(a, d, b)
                mesh.triangle(b, d, c)
    mesh.write(out_path, ["Ground of the demonstration scene, made by tools/scene/make_ground.py."])


if __name__ == "__main__":
    main(sys.argv[1])
