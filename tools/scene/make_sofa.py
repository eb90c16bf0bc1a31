"""Writes Resources/Models/Sofa/Sofa.obj: a three-seater leather sofa, about 50
units wide, 22 deep and 22 high, standing on the plane y = 0 with the centre of
its footprint at the origin and its seat facing -z.

It is built from rounded boxes: a frame on four short legs, three plump seat
cushions, a back rest with three back cushions leaning slightly back, and two
arms. Each box face is mapped flat onto the leather texture at one repeat per
TEXTURE_REPEAT units, so the grain has the same size everywhere."""

import math
import sys

from objfile import Mesh

TEXTURE_REPEAT = 7.0
EDGE_STEPS = 2  # grid steps across each rounded edge, per face, for the large boxes


def axis_steps(half, radius, flat_steps, edge_steps):
    """Grid coordinates across one face axis: `edge_steps` over the rounded zone
    at each end, `flat_steps` over the flat middle."""
    inner = half - radius
    ends = [-half + radius * k / edge_steps for k in range(edge_steps)]
    middle = [-inner + 2.0 * inner * k / flat_steps for k in range(flat_steps + 1)]
    return ends + middle + [-c for c in reversed(ends)]


def rounded_box(mesh, centre, size, radius, flat_steps=1, edge_steps=EDGE_STEPS, puff=0.0, lean=0.0):
    """Adds a box of the given size with edges rounded to `radius`.

    `puff` bulges the flat faces outwards by up to that many units (a cushion);
    `lean` tilts the box back (towards +z) by that many degrees about its bottom
    front edge."""
    half = [s / 2.0 for s in size]
    # Each face: the axis it faces along, its sign, and two in-face axes whose
    # cross product points outwards (so triangles run counter-clockwise outside).
    faces = [(0, 1, 1, 2), (0, -1, 2, 1), (1, 1, 2, 0), (1, -1, 0, 2), (2, 1, 0, 1), (2, -1, 1, 0)]
    cos_l, sin_l = math.cos(math.radians(lean)), math.sin(math.radians(lean))
    for axis, sign, ua, va in faces:
        us = axis_steps(half[ua], radius, flat_steps, edge_steps)
        vs = axis_steps(half[va], radius, flat_steps, edge_steps)
        grid = {}
        for j, v in enumerate(vs):
            for i, u in enumerate(us):
                q = [0.0, 0.0, 0.0]
                q[axis], q[ua], q[va] = sign * half[axis], u, v
                inner = [max(-h + radius, min(h - radius, c)) for c, h in zip(q, half)]
                d = [c - n for c, n in zip(q, inner)]
                length = math.sqrt(sum(c * c for c in d))
                p = [n + radius * c / length for n, c in zip(inner, d)]
                if puff:
                    bu = max(0.0, 1.0 - (u / half[ua]) ** 2)
                    bv = max(0.0, 1.0 - (v / half[va]) ** 2)
                    p[axis] += sign * puff * bu * bv
                # Lean about the bottom front edge (y = -half, z = -half).
                y, z = p[1] + half[1], p[2] + half[2]
                p[1], p[2] = y * cos_l - z * sin_l - half[1], y * sin_l + z * cos_l - half[2]
                world = [c + o for c, o in zip(p, centre)]
                uv = (world[ua] / TEXTURE_REPEAT, world[va] / TEXTURE_REPEAT)
                grid[i, j] = mesh.vertex(world, uv)
        for j in range(len(vs) - 1):
            for i in range(len(us) - 1):
                a, b, c, d = grid[i, j], grid[i + 1, j], grid[i + 1, j + 1], grid[i, j + 1]
                mesh.triangle(a, b, c)
                mesh.triangle(a, c, d)


def box_between(mesh, lo, hi, radius, **shape):
    centre = [(a + b) / 2.0 for a, b in zip(lo, hi)]
    size = [b - a for a, b in zip(lo, hi)]
    rounded_box(mesh, centre, size, radius, **shape)


def main(out_path):
    mesh = Mesh()
    for x in (-22.0, 20.0):
        for z in (-9.5, 7.5):
            box_between(mesh, (x, 0.0, z), (x + 2.0, 3.2, z + 2.0), 0.4, edge_steps=1)
    # Frame under the seat and the back rest behind it.
    box_between(mesh, (-24.0, 3.0, -10.0), (24.0, 9.0, 10.0), 1.5)
    box_between(mesh, (-24.0, 3.0, 5.5), (24.0, 21.0, 11.0), 2.0)
    # Arms, full depth, rounded on top.
    for x0 in (-25.0, 19.0):
        box_between(mesh, (x0, 3.0, -10.8), (x0 + 6.0, 16.5, 11.0), 2.6)
    # Three seat cushions and three back cushions.
    width = 38.0 / 3.0
    for k in range(3):
        x0 = -19.0 + k * width
        box_between(mesh, (x0 + 0.1, 8.8, -10.8), (x0 + width - 0.1, 12.8, 5.0), 1.7,
                    flat_steps=2, puff=0.6)
        box_between(mesh, (x0 + 0.2, 12.6, 2.0), (x0 + width - 0.2, 21.6, 6.4), 2.0,
                    flat_steps=2, puff=0.7, lean=10.0)
    mesh.write(out_path, ["Sofa of the demonstration scene, made by tools/scene/make_sofa.py."])


if __name__ == "__main__":
    main(sys.argv[1])
