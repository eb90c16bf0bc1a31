"""A triangle mesh with one texture coordinate per vertex, written as an OBJ
group of "v", "vt" and "f a/b" lines.

The viewer's OBJ reader ignores normals, and a "vn" line after faces would start
a new group, so none are written; every position has its texture coordinate at
the same number."""


class Mesh:
    def __init__(self):
        self.positions = []
        self.uvs = []
        self.triangles = []

    def vertex(self, position, uv):
        self.positions.append(tuple(position))
        self.uvs.append(tuple(uv))
        return len(self.positions) - 1

    def triangle(self, a, b, c):
        self.triangles.append((a, b, c))

    def bounds(self):
        lo = [min(p[k] for p in self.positions) for k in range(3)]
        hi = [max(p[k] for p in self.positions) for k in range(3)]
        return lo, hi

    def write(self, path, comment):
        with open(path, "w", newline="\n") as f:
            for line in comment:
                f.write("# %s\n" % line)
            f.write("# %d vertices, %d triangles\n" % (len(self.positions), len(self.triangles)))
            f.write("g %s\n" % "mesh")
            for x, y, z in self.positions:
                f.write("v %.4f %.4f %.4f\n" % (x, y, z))
            for u, v in self.uvs:
                f.write("vt %.4f %.4f\n" % (u, v))
            for a, b, c in self.triangles:
                f.write("f %d/%d %d/%d %d/%d\n" % (a + 1, a + 1, b + 1, b + 1, c + 1, c + 1))
