#!/usr/bin/env python3
"""Writes small PLY seeds into corpus/: a cube in each encoding with normals, colours and texture
coordinates in several types, polygons of three to five corners, a tristrips element, elements and
properties to pass over (lists among them), a texture comment, CR LF line ends, and headers that do
not add up."""
import os
import struct

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")

CUBE = [(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0), (0, 0, 1), (1, 0, 1), (1, 1, 1), (0, 1, 1)]
QUADS = [(0, 3, 2, 1), (4, 5, 6, 7), (0, 1, 5, 4), (2, 3, 7, 6), (1, 2, 6, 5), (3, 0, 4, 7)]

FORMATS = {"ascii": None, "binary_little_endian": "<", "binary_big_endian": ">"}
CODES = {"char": "b", "uchar": "B", "short": "h", "ushort": "H", "int": "i", "uint": "I",
         "float": "f", "double": "d", "int8": "b", "uint8": "B", "int16": "h", "uint16": "H",
         "int32": "i", "uint32": "I", "float32": "f", "float64": "d"}


def value_text(value):
    return repr(float(value)) if isinstance(value, float) else str(value)


def ply(encoding, vertex_props, vertices, face_props, faces, extra_header="", extra_elements=()):
    """vertex_props: [(type, name)]; face_props: [(count type, item type, name)] lists then scalars."""
    lines = ["ply", "format %s 1.0" % encoding, "comment made by make-seeds.py"]
    if extra_header:
        lines.append(extra_header)
    lines.append("element vertex %d" % len(vertices))
    lines += ["property %s %s" % p for p in vertex_props]
    lines.append("element face %d" % len(faces))
    for p in face_props:
        lines.append("property list %s %s %s" % p if len(p) == 3 else "property %s %s" % p)
    for name, count, props, rows in extra_elements:
        lines.append("element %s %d" % (name, count))
        lines += ["property %s %s" % p if len(p) == 2 else "property list %s %s %s" % p for p in props]
    lines.append("end_header")
    head = ("\n".join(lines) + "\n").encode()
    order = FORMATS[encoding]

    def row(props, values):
        if order is None:
            out = []
            for p, v in zip(props, values):
                if len(p) == 3:
                    out.append(" ".join([str(len(v))] + [value_text(x) for x in v]))
                else:
                    out.append(value_text(v))
            return (" ".join(out) + "\n").encode()
        out = b""
        for p, v in zip(props, values):
            if len(p) == 3:
                out += struct.pack(order + CODES[p[0]], len(v)) + b"".join(struct.pack(order + CODES[p[1]], x) for x in v)
            else:
                out += struct.pack(order + CODES[p[0]], v)
        return out

    body = b"".join(row(vertex_props, v) for v in vertices) + b"".join(row(face_props, f) for f in faces)
    for name, count, props, rows in extra_elements:
        body += b"".join(row(props, r) for r in rows)
    return head + body


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def main():
    os.makedirs(HERE, exist_ok=True)
    full = [("float", "x"), ("float", "y"), ("float", "z"), ("float", "nx"), ("float", "ny"), ("float", "nz"),
            ("uchar", "red"), ("uchar", "green"), ("uchar", "blue"), ("uchar", "alpha"), ("float", "s"), ("float", "t")]
    rows = [(float(x), float(y), float(z), 0.0, 0.0, 1.0, 255 * x, 255 * y, 255 * z, 255, float(x), float(y))
            for x, y, z in CUBE]
    faces = [(q,) for q in QUADS]
    for encoding in FORMATS:
        write("cube-%s.ply" % encoding, ply(encoding, full, rows, [("uchar", "int", "vertex_indices")], faces,
                                            "comment TextureFile cube texture.png"))
    typed = [("double", "x"), ("short", "y"), ("uint8", "z"), ("float32", "red"), ("float32", "green"),
             ("float32", "blue"), ("float", "texture_u"), ("float", "texture_v"), ("int", "confidence")]
    typed_rows = [(float(x), y, z, 0.5, 0.25, 1.0, 0.0, 1.0, 7) for x, y, z in CUBE]
    fan = [((0, 1, 2, 3, 7), 3), ((4, 5, 6), 1), ((1, 2, 6, 5), 9)]
    extra = [("edge", 2, [("int", "vertex1"), ("int", "vertex2")], [(0, 1), (1, 2)]),
             ("material", 1, [("uchar", "uint16", "names"), ("float", "shine")], [((1, 2, 3), 0.5)])]
    for encoding in FORMATS:
        write("typed-%s.ply" % encoding,
              ply(encoding, typed, typed_rows, [("uint", "ushort", "vertex_index"), ("uchar", "flags")], fan, "",
                  extra))
    strips = ply("binary_little_endian", [("float", "x"), ("float", "y"), ("float", "z")],
                 [tuple(map(float, p)) for p in CUBE], [("uchar", "int", "vertex_indices")], [((0, 1, 2),)])
    strips = strips.replace(b"end_header\n", b"element tristrips 1\nproperty list int int vertex_indices\nend_header\n")
    strips += struct.pack("<i", 9) + struct.pack("<9i", 0, 1, 3, 2, -1, 4, 5, 7, 6)
    write("tristrips-le.ply", strips)
    write("crlf-ascii.ply", ply("ascii", full[:3], [tuple(map(float, p)) for p in CUBE],
                                [("uchar", "int", "vertex_indices")], faces).replace(b"\n", b"\r\n"))
    write("unknown-type.ply", b"ply\nformat ascii 1.0\nelement vertex 1\nproperty real x\nend_header\n0\n")
    write("list-without-types.ply", b"ply\nformat ascii 1.0\nelement face 1\nproperty list vertex_indices\nend_header\n")
    write("count-too-large.ply", b"ply\nformat binary_little_endian 1.0\nelement vertex 4000000000\n"
          b"property float x\nproperty float y\nproperty float z\nend_header\n" + b"\0" * 24)
    write("index-outside.ply", b"ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
          b"property float z\nelement face 1\nproperty list uchar int vertex_indices\nend_header\n"
          b"0 0 0\n1 0 0\n0 1 0\n3 0 1 3\n")


main()
