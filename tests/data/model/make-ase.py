#!/usr/bin/env python3
"""Writes scene.ase: a material with a bitmap, a textured plane, a light (whose name and position the
reader gives to the object before it, as ASE readers that do not track blocks do) and a box, with
tab indentation and CR LF line ends as ASE exporters write them."""
import os

lines = []
def w(depth, text):
    lines.append("\t" * depth + text)

def geometry(name, position, vertices, faces, tverts, tfaces, material):
    w(0, "*GEOMOBJECT {")
    w(1, f'*NODE_NAME "{name}"')
    w(1, "*NODE_TM {")
    w(2, f'*NODE_NAME "{name}"')
    w(2, "*INHERIT_POS 0 0 0")
    w(2, "*TM_ROW0 1.0000\t0.0000\t0.0000")
    w(2, "*TM_ROW1 0.0000\t1.0000\t0.0000")
    w(2, "*TM_ROW2 0.0000\t0.0000\t1.0000")
    w(2, "*TM_ROW3 %.4f\t%.4f\t%.4f" % position)
    w(2, "*TM_POS %.4f\t%.4f\t%.4f" % position)
    w(2, "*TM_ROTAXIS 0.0000\t0.0000\t0.0000")
    w(2, "*TM_ROTANGLE 0.0000")
    w(2, "*TM_SCALE 1.0000\t1.0000\t1.0000")
    w(1, "}")
    w(1, "*MESH {")
    w(2, "*TIMEVALUE 0")
    w(2, f"*MESH_NUMVERTEX {len(vertices)}")
    w(2, f"*MESH_NUMFACES {len(faces)}")
    w(2, "*MESH_VERTEX_LIST {")
    for i, v in enumerate(vertices):
        w(3, "*MESH_VERTEX %4d\t%.4f\t%.4f\t%.4f" % ((i,) + v))
    w(2, "}")
    w(2, "*MESH_FACE_LIST {")
    for i, (a, b, c) in enumerate(faces):
        w(3, f"*MESH_FACE {i:4d}:    A: {a:4d} B: {b:4d} C: {c:4d} AB:    1 BC:    1 CA:    0\t *MESH_SMOOTHING 1 \t*MESH_MTLID 0")
    w(2, "}")
    w(2, f"*MESH_NUMTVERTEX {len(tverts)}")
    w(2, "*MESH_TVERTLIST {")
    for i, (u, v) in enumerate(tverts):
        w(3, "*MESH_TVERT %d\t%.4f\t%.4f\t0.0000" % (i, u, v))
    w(2, "}")
    w(2, f"*MESH_NUMTVFACES {len(tfaces)}")
    w(2, "*MESH_TFACELIST {")
    for i, (a, b, c) in enumerate(tfaces):
        w(3, f"*MESH_TFACE {i}\t{a}\t{b}\t{c}")
    w(2, "}")
    w(2, "*MESH_NORMALS {")
    for i, (a, b, c) in enumerate(faces):
        w(3, f"*MESH_FACENORMAL {i}\t0.0000\t0.0000\t1.0000")
        for corner in (a, b, c):
            w(4, f"*MESH_VERTEXNORMAL {corner}\t0.0000\t0.0000\t1.0000")
    w(2, "}")
    w(1, "}")
    w(1, "*PROP_MOTIONBLUR 0")
    w(1, f"*MATERIAL_REF {material}")
    w(0, "}")

w(0, "*3DSMAX_ASCIIEXPORT\t200")
w(0, '*COMMENT "a plane, a light and a box"')
w(0, "*SCENE {")
w(1, '*SCENE_FILENAME "scene.max"')
w(1, "*SCENE_FIRSTFRAME 0")
w(0, "}")
w(0, "*MATERIAL_LIST {")
w(1, "*MATERIAL_COUNT 1")
w(1, "*MATERIAL 0 {")
w(2, '*MATERIAL_NAME "Wood"')
w(2, "*MATERIAL_DIFFUSE 0.5882\t0.5882\t0.5882")
w(2, "*MAP_DIFFUSE {")
w(3, '*MAP_NAME "Map #1"')
w(3, '*MAP_CLASS "Bitmap"')
w(3, '*BITMAP "maps\\checker.png"')
w(3, "*UVW_U_OFFSET 0.2500")
w(3, "*UVW_V_OFFSET 0.0000")
w(3, "*UVW_U_TILING 2.0000")
w(3, "*UVW_V_TILING 3.0000")
w(2, "}")
w(1, "}")
w(0, "}")

square = [(0.0, 0.0), (1.0, 0.0), (1.0, 1.0), (0.0, 1.0)]
geometry("Plane", (0.0, 0.0, 0.0),
         [(-10.0, -10.0, 0.0), (10.0, -10.0, 0.0), (10.0, 10.0, 0.0), (-10.0, 10.0, 0.0)],
         [(0, 1, 2), (2, 3, 0)], square, [(0, 1, 2), (2, 3, 0)], 0)

w(0, "*LIGHTOBJECT {")
w(1, '*NODE_NAME "Omni"')
w(1, '*LIGHT_TYPE Omni')
w(1, "*NODE_TM {")
w(2, '*NODE_NAME "Omni"')
w(2, "*TM_POS 5.0000\t5.0000\t5.0000")
w(1, "}")
w(0, "}")

box = [(x, y, z) for z in (0.0, 2.0) for y in (0.0, 2.0) for x in (0.0, 2.0)]
sides = [(0, 2, 3, 1), (4, 5, 7, 6), (0, 1, 5, 4), (2, 6, 7, 3), (0, 4, 6, 2), (1, 3, 7, 5)]
faces, tfaces = [], []
for a, b, c, d in sides:
    faces += [(a, b, c), (c, d, a)]
    tfaces += [(0, 1, 2), (2, 3, 0)]
geometry("Box", (0.0, 0.0, 5.0), [(x, y, z + 5.0) for x, y, z in box], faces, square, tfaces, 0)

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "scene.ase"), "wb") as out:
    out.write(("\r\n".join(lines) + "\r\n").encode("ascii"))
