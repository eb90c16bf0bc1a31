#!/usr/bin/env python3
"""Writes small glTF seeds into corpus/: JSON with data: URI buffers and GLB with a BIN chunk; indexed
and plain triangles, strips, fans, points and lines; byte strides, quantized and normalised attributes,
a sparse accessor, colours, node trees with matrices and TRS, materials with a texture (an embedded
PNG), samplers, texture transforms and specular-glossiness; and documents that must be refused (a
required compression extension, an accessor outside its view, an index beyond the vertices)."""
import base64
import json
import os
import struct
import zlib

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")


def png_2x2():
    rows = b"".join(b"\x00" + bytes(row) for row in ([255, 0, 0, 0, 0, 255], [0, 255, 0, 255, 255, 255]))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 2, 2, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


class Doc:
    def __init__(self):
        self.bin = bytearray()
        self.gltf = {"asset": {"version": "2.0"}, "bufferViews": [], "accessors": [], "meshes": [],
                     "nodes": [], "scenes": [{"nodes": []}], "scene": 0}

    def view(self, data, stride=None):
        while len(self.bin) % 4:
            self.bin.append(0)
        view = {"buffer": 0, "byteOffset": len(self.bin), "byteLength": len(data)}
        if stride:
            view["byteStride"] = stride
        self.bin += data
        self.gltf["bufferViews"].append(view)
        return len(self.gltf["bufferViews"]) - 1

    def accessor(self, fmt, values, kind, component, normalized=False, stride=None, **extra):
        data = b"".join(struct.pack("<" + fmt, *v) if isinstance(v, tuple) else struct.pack("<" + fmt, v)
                        for v in values)
        if stride:
            size = struct.calcsize("<" + fmt)
            data = b"".join(data[i:i + size] + b"\0" * (stride - size) for i in range(0, len(data), size))
        accessor = {"bufferView": self.view(data, stride), "componentType": component, "count": len(values),
                    "type": kind}
        if normalized:
            accessor["normalized"] = True
        accessor.update(extra)
        self.gltf["accessors"].append(accessor)
        return len(self.gltf["accessors"]) - 1

    def mesh(self, primitives, node=None):
        self.gltf["meshes"].append({"primitives": primitives})
        node = dict(node or {})
        node["mesh"] = len(self.gltf["meshes"]) - 1
        self.gltf["nodes"].append(node)
        self.gltf["scenes"][0]["nodes"].append(len(self.gltf["nodes"]) - 1)

    def json_bytes(self):
        gltf = dict(self.gltf)
        gltf["buffers"] = [{"byteLength": len(self.bin),
                            "uri": "data:application/octet-stream;base64," + base64.b64encode(self.bin).decode()}]
        return json.dumps(gltf).encode()

    def glb_bytes(self):
        gltf = dict(self.gltf)
        gltf["buffers"] = [{"byteLength": len(self.bin)}]
        text = json.dumps(gltf).encode()
        text += b" " * (-len(text) % 4)
        binary = bytes(self.bin) + b"\0" * (-len(self.bin) % 4)
        body = struct.pack("<II", len(text), 0x4E4F534A) + text + struct.pack("<II", len(binary), 0x004E4942) + binary
        return struct.pack("<4sII", b"glTF", 2, 12 + len(body)) + body


QUAD = [(0.0, 0.0, 0.0), (1.0, 0.0, 0.0), (1.0, 1.0, 0.0), (0.0, 1.0, 0.0)]
UV = [(0.0, 1.0), (1.0, 1.0), (1.0, 0.0), (0.0, 0.0)]


def textured(doc, extra_material=None):
    doc.gltf["images"] = [{"bufferView": doc.view(png_2x2()), "mimeType": "image/png"}]
    doc.gltf["samplers"] = [{"wrapS": 33071, "wrapT": 33648, "minFilter": 9728, "magFilter": 9728}]
    doc.gltf["textures"] = [{"source": 0, "sampler": 0}]
    material = {"pbrMetallicRoughness": {"baseColorFactor": [1, 0.5, 0.5, 1],
                                         "baseColorTexture": {"index": 0}}}
    material.update(extra_material or {})
    doc.gltf["materials"] = [material]


def seeds():
    out = {}
    doc = Doc()
    pos = doc.accessor("3f", QUAD, "VEC3", 5126)
    uv = doc.accessor("2f", UV, "VEC2", 5126)
    idx = doc.accessor("H", [0, 1, 2, 0, 2, 3], "SCALAR", 5123)
    textured(doc)
    doc.mesh([{"attributes": {"POSITION": pos, "TEXCOORD_0": uv}, "indices": idx, "material": 0}])
    out["textured-quad"] = doc

    doc = Doc()
    pos = doc.accessor("3f", QUAD, "VEC3", 5126, stride=20)
    col = doc.accessor("4B", [(255, 0, 0, 255)] * 4, "VEC4", 5121, normalized=True)
    doc.mesh([{"attributes": {"POSITION": pos, "COLOR_0": col}, "mode": 6}],
             {"translation": [1, 2, 3], "rotation": [0, 0.7071068, 0, 0.7071068], "scale": [2, 2, 2]})
    doc.mesh([{"attributes": {"POSITION": pos}, "mode": 5}], {"matrix": [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 0, 0, 1]})
    doc.mesh([{"attributes": {"POSITION": pos}, "mode": 1}, {"attributes": {"POSITION": pos}, "mode": 0}])
    out["strip-fan-lines"] = doc

    doc = Doc()
    pos = doc.accessor("3h", [(0, 0, 0), (32767, 0, 0), (0, 32767, 0)], "VEC3", 5122, normalized=True)
    nor = doc.accessor("3b", [(0, 0, 127)] * 3, "VEC3", 5120, normalized=True)
    uv = doc.accessor("2H", [(0, 0), (65535, 0), (0, 65535)], "VEC2", 5123, normalized=True)
    doc.gltf["extensionsUsed"] = ["KHR_mesh_quantization", "KHR_texture_transform", "KHR_lights_punctual"]
    doc.gltf["extensionsRequired"] = ["KHR_mesh_quantization"]
    textured(doc, {"alphaMode": "MASK", "alphaCutoff": 0.3, "doubleSided": True})
    doc.gltf["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"]["extensions"] = {
        "KHR_texture_transform": {"offset": [0.5, 0], "rotation": 1.5707963, "scale": [2, 2], "texCoord": 0}}
    doc.mesh([{"attributes": {"POSITION": pos, "NORMAL": nor, "TEXCOORD_0": uv}, "material": 0}])
    out["quantized-transform"] = doc

    doc = Doc()
    pos = doc.accessor("3f", QUAD, "VEC3", 5126)
    sparse_idx = doc.view(struct.pack("<2B", 1, 3))
    sparse_val = doc.view(struct.pack("<6f", 2, 0, 0, 0, 2, 0))
    doc.gltf["accessors"][pos]["sparse"] = {"count": 2, "indices": {"bufferView": sparse_idx, "componentType": 5121},
                                            "values": {"bufferView": sparse_val}}
    idx = doc.accessor("I", [0, 1, 2, 0, 2, 3], "SCALAR", 5125)
    doc.gltf["extensionsUsed"] = ["KHR_materials_pbrSpecularGlossiness"]
    doc.gltf["materials"] = [{"alphaMode": "BLEND", "extensions": {"KHR_materials_pbrSpecularGlossiness": {
        "diffuseFactor": [0.2, 0.4, 0.6, 0.5]}}}]
    doc.mesh([{"attributes": {"POSITION": pos}, "indices": idx, "material": 0}])
    out["sparse-specgloss"] = doc

    doc = Doc()
    pos = doc.accessor("3f", QUAD, "VEC3", 5126)
    doc.gltf["extensionsRequired"] = ["KHR_draco_mesh_compression"]
    doc.mesh([{"attributes": {"POSITION": pos}}])
    out["refused-draco"] = doc

    doc = Doc()
    pos = doc.accessor("3f", QUAD, "VEC3", 5126)
    doc.gltf["accessors"][pos]["count"] = 40
    doc.mesh([{"attributes": {"POSITION": pos}}])
    out["refused-accessor-outside"] = doc

    doc = Doc()
    pos = doc.accessor("3f", QUAD, "VEC3", 5126)
    idx = doc.accessor("B", [0, 1, 9], "SCALAR", 5121)
    doc.mesh([{"attributes": {"POSITION": pos}, "indices": idx}])
    out["refused-index-beyond"] = doc

    doc = Doc()
    pos = doc.accessor("3f", QUAD, "VEC3", 5126)
    doc.gltf["nodes"] = [{"children": [1]}, {"children": [0], "mesh": 0}]
    doc.gltf["meshes"] = [{"primitives": [{"attributes": {"POSITION": pos}, "mode": 6}]}]
    doc.gltf["scenes"] = [{"nodes": [0]}]
    out["refused-node-cycle"] = doc
    return out


def main():
    os.makedirs(HERE, exist_ok=True)
    for name, doc in seeds().items():
        with open(os.path.join(HERE, name + ".gltf"), "wb") as f:
            f.write(doc.json_bytes())
        with open(os.path.join(HERE, name + ".glb"), "wb") as f:
            f.write(doc.glb_bytes())


if __name__ == "__main__":
    main()
