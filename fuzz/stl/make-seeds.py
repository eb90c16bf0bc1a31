#!/usr/bin/env python3
"""Writes small STL seeds into corpus/: a cube as binary, as binary with a header that begins with
"solid", with trailing bytes and cut short; as ASCII with two solids, upper-case keywords, a
five-corner facet, zero normals and CR LF line ends; and a NaN corner."""
import os
import struct

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")

CUBE = [(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0), (0, 0, 1), (1, 0, 1), (1, 1, 1), (0, 1, 1)]
QUADS = [(0, 3, 2, 1), (4, 5, 6, 7), (0, 1, 5, 4), (2, 3, 7, 6), (1, 2, 6, 5), (3, 0, 4, 7)]


def triangles():
    for a, b, c, d in QUADS:
        yield (CUBE[a], CUBE[b], CUBE[c])
        yield (CUBE[a], CUBE[c], CUBE[d])


def binary(header, tris, trailing=b""):
    out = header.ljust(80, b" ")[:80] + struct.pack("<I", len(tris))
    for t in tris:
        out += struct.pack("<3f", 0, 0, 0) + b"".join(struct.pack("<3f", *p) for p in t) + b"\0\0"
    return out + trailing


def ascii_solid(name, tris, upper=False):
    lines = ["solid " + name]
    for t in tris:
        lines += ["  facet normal 0 0 0", "    outer loop"] + ["      vertex %g %g %g" % p for p in t]
        lines += ["    endloop", "  endfacet"]
    lines.append("endsolid " + name)
    text = "\n".join(lines) + "\n"
    return text.upper() if upper else text


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode())


def main():
    os.makedirs(HERE, exist_ok=True)
    tris = list(triangles())
    write("cube-binary.stl", binary(b"made by make-seeds.py", tris))
    write("solid-header-binary.stl", binary(b"solid cube exported as binary", tris))
    write("trailing-bytes.stl", binary(b"solid with trailing bytes", tris, b"\x01\x02\x03"))
    write("cut-short.stl", binary(b"cut", tris)[:-30])
    write("two-solids.stl", ascii_solid("first", tris[:6]) + ascii_solid("second", tris[6:]))
    write("upper-case-crlf.stl", ascii_solid("loud", tris, True).replace("\n", "\r\n"))
    write("pentagon.stl", "solid p\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 2 1 0\n"
          "vertex 1 2 0\nvertex 0 1 0\nendloop\nendfacet\nendsolid p\n")
    write("nan-corner.stl", binary(b"nan", [((0, 0, 0), (1, 0, 0), (float("nan"), 1, 0))]))


main()
