#!/usr/bin/env python3
"""Writes the BMP fixtures that ImageMagick does not write: 16- and 32-bit pixels with bit-field masks
behind 40-, 52-, 56-, 108- and 124-byte information headers, 16-bit pixels without bit fields (5-5-5),
swapped masks and a top-down file. The tests compare our decoding with ImageMagick's.
Run from anywhere; rewrites the files in bmp/ beside it."""
import os
import struct

WIDTH, HEIGHT = 13, 7
BI_RGB, BI_BITFIELDS = 0, 3


def picture(x, y):
    """8-bit red, green, blue and alpha of the pixel x, y (y = 0 is the top row)."""
    return (x * 255 // (WIDTH - 1), y * 255 // (HEIGHT - 1), (x + 2 * y) % 5 * 255 // 4,
            (x + y) * 255 // (WIDTH + HEIGHT - 2))


def field(value, mask):
    """The 8-bit value rounded to the mask's width and shifted into place."""
    if mask == 0:
        return 0
    shift = (mask & -mask).bit_length() - 1
    top = mask >> shift
    return (value * top + 127) // 255 << shift


def pixel_bytes(rgba, bits, masks):
    value = sum(field(channel, mask) for channel, mask in zip(rgba, masks))
    return struct.pack('<H' if bits == 16 else '<I', value)


def bmp(name, header_size, bits, compression, masks, top_down=False, masks_after_header=False):
    row_bytes = (WIDTH * bits // 8 + 3) // 4 * 4
    rows = []
    for y in range(HEIGHT):
        row = b''.join(pixel_bytes(picture(x, y), bits, masks) for x in range(WIDTH))
        rows.append(row + b'\0' * (row_bytes - len(row)))
    if not top_down:
        rows.reverse()  # bottom row first
    pixels = b''.join(rows)
    extra = struct.pack('<3I', *masks[:3]) if masks_after_header else b''
    offset = 14 + header_size + len(extra)
    info = struct.pack('<IiiHHIIiiII', header_size, WIDTH, -HEIGHT if top_down else HEIGHT, 1, bits, compression,
                       len(pixels), 2835, 2835, 0, 0)
    if header_size >= 52:
        info += struct.pack('<3I', *masks[:3])
    if header_size >= 56:
        info += struct.pack('<I', masks[3])
    if header_size >= 108:
        info += b'BGRs' + b'\0' * 48  # colour space sRGB: endpoints and gamma unused
    if header_size >= 124:
        info += struct.pack('<4I', 4, 0, 0, 0)  # intent: pictures; no profile
    assert len(info) == header_size
    header = b'BM' + struct.pack('<IHHI', offset + len(pixels), 0, 0, offset)
    with open(os.path.join('bmp', name), 'wb') as out:
        out.write(header + info + extra + pixels)


RGB555 = (0x7C00, 0x03E0, 0x001F, 0)
RGB565 = (0xF800, 0x07E0, 0x001F, 0)
BGR565 = (0x001F, 0x07E0, 0xF800, 0)
ARGB1555 = (0x7C00, 0x03E0, 0x001F, 0x8000)
XRGB32 = (0x00FF0000, 0x0000FF00, 0x000000FF, 0)
ARGB32 = (0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)

os.chdir(os.path.dirname(os.path.abspath(__file__)))
os.makedirs('bmp', exist_ok=True)
bmp('v3-rgb555-no-bitfields.bmp', 40, 16, BI_RGB, RGB555)
bmp('v3-bitfields-rgb565.bmp', 40, 16, BI_BITFIELDS, RGB565, masks_after_header=True)
bmp('v3-bitfields-xrgb32.bmp', 40, 32, BI_BITFIELDS, XRGB32, masks_after_header=True)
bmp('h52-bitfields-rgb565.bmp', 52, 16, BI_BITFIELDS, RGB565)
bmp('h56-bitfields-argb32.bmp', 56, 32, BI_BITFIELDS, ARGB32)
bmp('v4-bitfields-xrgb32.bmp', 108, 32, BI_BITFIELDS, XRGB32)
bmp('v5-bitfields-xrgb32.bmp', 124, 32, BI_BITFIELDS, XRGB32)
bmp('v5-bitfields-bgr565.bmp', 124, 16, BI_BITFIELDS, BGR565)
bmp('v5-top-down-argb1555.bmp', 124, 16, BI_BITFIELDS, ARGB1555, top_down=True)
