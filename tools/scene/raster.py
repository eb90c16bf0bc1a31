"""Small raster helpers shared by the image scripts: netpbm files, seeded noise,
ImageMagick filtering and the final JPEG encoding.

Every random value comes from a seeded generator, so each script writes the same
bytes on every run. ImageMagick is called as /usr/bin/convert (an earlier
`convert` on PATH may be a stand-in) and the JPEG encoder is cjpeg.
"""

import os
import random
import subprocess
import tempfile

CONVERT = "/usr/bin/convert"
CJPEG = "cjpeg"
JPEG_QUALITY = 85


def clamp01(x):
    return 0.0 if x < 0.0 else 1.0 if x > 1.0 else x


def smoothstep(edge0, edge1, x):
    t = clamp01((x - edge0) / (edge1 - edge0))
    return t * t * (3.0 - 2.0 * t)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def to_byte(x):
    return int(clamp01(x) * 255.0 + 0.5)


def write_pgm(path, width, height, data):
    with open(path, "wb") as f:
        f.write(b"P5 %d %d 255\n" % (width, height))
        f.write(bytes(data))


def write_ppm(path, width, height, data):
    with open(path, "wb") as f:
        f.write(b"P6 %d %d 255\n" % (width, height))
        f.write(bytes(data))


def _read_token(f):
    token = b""
    while True:
        c = f.read(1)
        if not c:
            return token
        if c == b"#":
            f.readline()
            continue
        if c.isspace():
            if token:
                return token
            continue
        token += c


def read_pnm(path):
    """Reads a binary 8-bit PGM or PPM: (width, height, channels, bytearray)."""
    with open(path, "rb") as f:
        magic = _read_token(f)
        width = int(_read_token(f))
        height = int(_read_token(f))
        maxval = int(_read_token(f))
        if magic not in (b"P5", b"P6") or maxval != 255:
            raise ValueError("%s: not an 8-bit binary PGM/PPM" % path)
        channels = 1 if magic == b"P5" else 3
        data = bytearray(f.read(width * height * channels))
    return width, height, channels, data


def random_pgm(path, width, height, seed):
    """White noise, one byte per pixel, from a seeded generator."""
    write_pgm(path, width, height, random.Random(seed).randbytes(width * height))


def convert(*args):
    subprocess.run([CONVERT, *args], check=True)


def soft_noise(path, width, height, seed, sigmas, weights, tile=True):
    """Fractal noise as a PGM: white noise blurred at each scale (wrapping at the
    edges when tile is set, so the result repeats seamlessly), each octave
    stretched to the full range, then mixed with the weights and stretched again."""
    with tempfile.TemporaryDirectory() as tmp:
        octaves = []
        for i, sigma in enumerate(sigmas):
            raw = os.path.join(tmp, "raw%d.pgm" % i)
            octave = os.path.join(tmp, "oct%d.pgm" % i)
            random_pgm(raw, width, height, seed * 101 + i)
            convert(raw, "-virtual-pixel", "tile" if tile else "mirror",
                    "-blur", "0x%g" % sigma, "-auto-level", octave)
            octaves.append(octave)
        poly = ",".join("%g,1" % w for w in weights)
        convert(*octaves, "-poly", poly, "-auto-level", "-depth", "8", path)


def ramp_ppm(path, stops):
    """A 256 x 1 colour ramp through (position, (r, g, b)) stops, for -clut."""
    data = bytearray()
    for i in range(256):
        x = i / 255.0
        for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
            if x <= p1:
                t = 0.0 if p1 == p0 else clamp01((x - p0) / (p1 - p0))
                data.extend(to_byte(v) for v in mix(c0, c1, t))
                break
        else:
            data.extend(to_byte(v) for v in stops[-1][1])
    write_ppm(path, 256, 1, data)


def encode_jpeg(ppm_path, jpeg_path):
    os.makedirs(os.path.dirname(jpeg_path), exist_ok=True)
    subprocess.run([CJPEG, "-quality", str(JPEG_QUALITY), "-optimize",
                    "-outfile", jpeg_path, ppm_path], check=True)
