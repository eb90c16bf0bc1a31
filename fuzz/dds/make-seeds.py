#!/usr/bin/env python3
"""Writes DDS seeds with the pitch flag for the 2D loader and the volume reader: tight rows of odd
width (pitch = width x bytes per pixel) at 8, 16 and 24 bits, and a pitch flag whose pitch is the
padded row, which reads padded."""
import os
import struct

PITCH, VOLUME = 0x8, 0x800000


def dds(width, height, bits, masks, pixel_flags, rows, pitch, flags=0x1007 | PITCH, depth=0):
    header = struct.pack("<7I", 124, flags, height, width, pitch, depth, 0) + b"\0" * 44
    header += struct.pack("<2I4s5I", 32, pixel_flags, b"\0\0\0\0", bits, *masks) + b"\0" * 20
    return b"DDS " + header + rows


here = os.path.dirname(os.path.abspath(__file__))
rows24 = bytes(range(5 * 3 * 3))  # 5 x 3 pixels of 3 bytes, tight
rows16 = bytes(range(5 * 2 * 3))
rows8 = bytes(range(5 * 3))
seeds = {
    "dds": {
        "bgr24-5x3-tight.dds": dds(5, 3, 24, (0xFF0000, 0xFF00, 0xFF, 0), 0x40, rows24, 15),
        "r5g6b5-5x3-tight.dds": dds(5, 3, 16, (0xF800, 0x7E0, 0x1F, 0), 0x40, rows16, 10),
        "luminance8-5x3-tight.dds": dds(5, 3, 8, (0xFF, 0, 0, 0), 0x20000, rows8, 5),
        "bgr24-5x3-pitch-padded.dds": dds(5, 3, 24, (0xFF0000, 0xFF00, 0xFF, 0), 0x40, rows24 + b"\0" * 3, 16),
    },
    "ddsvolume": {
        "bgr24-5x3x2-tight.dds": dds(5, 3, 24, (0xFF0000, 0xFF00, 0xFF, 0), 0x40, rows24 * 2, 15,
                                     0x1007 | PITCH | VOLUME, 2),
        "alpha8-5x3x2-tight.dds": dds(5, 3, 8, (0, 0, 0, 0xFF), 0x2, rows8 * 2, 5, 0x1007 | PITCH | VOLUME, 2),
    },
}
for target, files in seeds.items():
    for name, data in files.items():
        with open(os.path.join(here, "..", target, "corpus", name), "wb") as out:
            out.write(data)
