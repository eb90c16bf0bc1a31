#!/usr/bin/env python3
"""Writes a small standing figure made of boxes, for showing one's own model with the viewer.

    make_figure.py OUT.obj   the figure Y-up, as OBJ files are
    make_figure.py OUT.3ds   the same figure Z-up, as 3DS authoring tools write it

The figure is 1.8 units tall and lifts its right arm, so that upside-down or lying figures are
easy to tell from a standing one. Every box is its own group (OBJ) or object (3DS)."""

import struct
import sys

# (name, min corner, max corner), Y-up: x to the figure's left, y up, z to its front.
BOXES = [
    ("left_leg", (0.05, 0.0, -0.1), (0.25, 0.8, 0.1)),
    ("right_leg", (-0.25, 0.0, -0.1), (-0.05, 0.8, 0.1)),
    ("body", (-0.3, 0.8, -0.15), (0.3, 1.4, 0.15)),
    ("head", (-0.14, 1.45, -0.14), (0.14, 1.73, 0.14)),
    ("left_arm", (0.32, 0.75, -0.07), (0.46, 1.38, 0.07)),
    ("right_arm", (-0.46, 1.3, -0.07), (-0.32, 1.8, 0.07)),
    ("nose", (-0.04, 1.55, 0.14), (0.04, 1.62, 0.24)),
]

# Corners of a box by bits (x, y, z) and its twelve triangles, counter-clockwise from outside.
TRIANGLES = [
    (0, 2, 3), (0, 3, 1),  # x min
    (4, 5, 7), (4, 7, 6),  # x max
    (0, 1, 5), (0, 5, 4),  # y min
    (2, 6, 7), (2, 7, 3),  # y max
    (0, 4, 6), (0, 6, 2),  # z min
    (1, 3, 7), (1, 7, 5),  # z max
]


def corners(lo, hi):
    return [(hi[0] if i & 4 else lo[0], hi[1] if i & 2 else lo[1], hi[2] if i & 1 else lo[2]) for i in range(8)]


def write_obj(path):
    lines = ["# A standing figure of boxes, Y-up (tools/own-model/make_figure.py)."]
    base = 1
    for name, lo, hi in BOXES:
        lines.append("g " + name)
        lines += ["v %.4f %.4f %.4f" % p for p in corners(lo, hi)]
        lines += ["f %d %d %d" % tuple(base + i for i in t) for t in TRIANGLES]
        base += 8
    with open(path, "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def chunk(chunk_id, payload):
    return struct.pack("<HI", chunk_id, len(payload) + 6) + payload


def write_3ds(path):
    objects = b""
    for name, lo, hi in BOXES:
        # Z-up: the figure's up (y) becomes z, its front (z) becomes -y.
        points = [(x, -z, y) for x, y, z in corners(lo, hi)]
        vertices = struct.pack("<H", len(points)) + b"".join(struct.pack("<3f", *p) for p in points)
        faces = struct.pack("<H", len(TRIANGLES)) + b"".join(struct.pack("<4H", *t, 0) for t in TRIANGLES)
        mesh = chunk(0x4100, chunk(0x4110, vertices) + chunk(0x4120, faces))
        objects += chunk(0x4000, name.encode() + b"\0" + mesh)
    with open(path, "wb") as f:
        f.write(chunk(0x4D4D, chunk(0x0002, struct.pack("<I", 3)) + chunk(0x3D3D, objects)))


def main():
    if len(sys.argv) != 2 or not sys.argv[1].lower().endswith((".obj", ".3ds")):
        sys.exit("usage: make_figure.py OUT.obj|OUT.3ds")
    out = sys.argv[1]
    (write_obj if out.lower().endswith(".obj") else write_3ds)(out)


if __name__ == "__main__":
    main()
