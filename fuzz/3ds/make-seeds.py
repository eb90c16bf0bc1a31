#!/usr/bin/env python3
"""Writes small 3DS seeds beside cube.3ds: a version chunk, a material after the mesh, every map slot
with scale and offset, a reflection map, texture coordinates, local axes, a light, and two materials
of one name; and counts and indices with the top bit set (unsigned 16-bit fields)."""
import os
import struct

def chunk(cid, *parts):
    payload = b"".join(parts)
    return struct.pack("<HI", cid, len(payload) + 6) + payload

def text(s):
    return s.encode() + b"\0"

def floats(*values):
    return struct.pack("<%df" % len(values), *values)

def mapchunk(cid, name):
    return chunk(cid, chunk(0xA300, text(name)), chunk(0xA354, floats(2)), chunk(0xA356, floats(3)),
                 chunk(0xA358, floats(0.5)), chunk(0xA35A, floats(0.25)))

def material(name, *maps):
    return chunk(0xAFFF, chunk(0xA000, text(name)), *maps)

def mesh(name, material_name):
    vertices = chunk(0x4110, struct.pack("<H", 4), floats(0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0))
    faces = chunk(0x4120, struct.pack("<H", 2), struct.pack("<4H", 0, 1, 2, 0), struct.pack("<4H", 2, 3, 0, 0),
                  chunk(0x4130, text(material_name), struct.pack("<HH", 2, 0)))
    uv = chunk(0x4140, struct.pack("<H", 4), floats(0, 0, 1, 0, 1, 1, 0, 1))
    axes = chunk(0x4160, floats(1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0))
    return chunk(0x4000, text(name), chunk(0x4100, vertices, uv, axes, faces))

reflection = chunk(0xA220, chunk(0x0030, struct.pack("<H", 100)), chunk(0xA300, text("sky.jpg")))
light = chunk(0x4000, text("lamp"), chunk(0x4600, floats(1, 2, 3)))
editor = chunk(0x3D3D, chunk(0x3D3E, struct.pack("<I", 3)), mesh("quad", "stone"), light,
               material("stone", mapchunk(0xA200, "stone.jpg"), mapchunk(0xA204, "spec.jpg"),
                        mapchunk(0xA210, "opacity.jpg"), mapchunk(0xA230, "bump.jpg"), mapchunk(0xA33A, "detail.jpg"),
                        reflection),
               material("stone", mapchunk(0xA200, "later.jpg")), mesh("second", "none"))
scene = chunk(0x4D4D, chunk(0x0002, struct.pack("<I", 3)), editor, chunk(0xB000, b"\0" * 8))

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")
with open(os.path.join(here, "materials-after-mesh.3ds"), "wb") as out:
    out.write(scene)

# A vertex count of 65 535 that the file cannot describe (the reader cuts it to the bytes there are),
# a texture-coordinate count of 0x8002, and faces with indices 0x8000 and 0xFFFF beside a good one.
top_vertices = chunk(0x4110, struct.pack("<H", 0xFFFF), floats(0, 0, 0, 1, 0, 0, 0, 1, 0))
top_uv = chunk(0x4140, struct.pack("<H", 0x8002), floats(0, 0, 1, 0, 0, 1))
top_faces = chunk(0x4120, struct.pack("<H", 3), struct.pack("<4H", 0, 1, 2, 0), struct.pack("<4H", 0x8000, 1, 2, 0),
                  struct.pack("<4H", 0xFFFF, 0, 1, 0))
top = chunk(0x4D4D, chunk(0x3D3D, chunk(0x4000, text("top"), chunk(0x4100, top_vertices, top_uv, top_faces))))
with open(os.path.join(here, "top-bit-counts.3ds"), "wb") as out:
    out.write(top)
