#!/usr/bin/env python3
"""Writes BMP seeds beside the fixtures copied here: the refusals and edges of the later headers (an
OS/2 header, a 124-byte header cut short, a bit-field mask with a gap, a 40-byte header whose masks
are cut off, JPEG inside, a V5 palette with fewer colours than its bit count)."""
import os
import struct


def bmp(header_size, width, height, bits, compression, extra=b"", palette=b"", pixels=b"", colours_used=0):
    info = struct.pack("<IiiHHIIiiII", header_size, width, height, 1, bits, compression, len(pixels), 0, 0,
                       colours_used, 0)
    info = (info + extra).ljust(header_size, b"\0") if header_size >= 40 else info
    offset = 14 + len(info) + len(palette)
    return b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + info + palette + pixels


os.chdir(os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus"))
seeds = {
    "os2-header-12.bmp": bmp(12, 1, 1, 24, 0, pixels=b"\1\2\3\0"),
    "v5-header-cut.bmp": bmp(124, 2, 2, 32, 3, struct.pack("<4I", 0xFF0000, 0xFF00, 0xFF, 0xFF000000))[:90],
    "mask-with-gap.bmp": bmp(124, 1, 1, 32, 3, struct.pack("<4I", 0xFF0000, 0xFF00, 0xF0F, 0), pixels=b"\1\2\3\4"),
    "v3-masks-cut.bmp": bmp(40, 1, 1, 16, 3, pixels=b"")[:60],
    "jpeg-inside.bmp": bmp(124, 1, 1, 0, 4, pixels=b"\xff\xd8\xff\xd9"),
    "v5-pal4-three-colours.bmp": bmp(124, 3, 1, 4, 0, palette=b"\0\0\xff\0\0\xff\0\0\xff\0\0\0", pixels=b"\x01\x20\0\0",
                                     colours_used=3),
}
for name, data in seeds.items():
    with open(name, "wb") as out:
        out.write(data)
