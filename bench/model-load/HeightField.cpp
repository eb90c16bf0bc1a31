/*
 * Produces one height field in two forms, as OBJ text and as positions and faces in memory. All of
 * them number the grid row by row and split each quad along the same diagonal, from 1 in the text
 * and from 0 in memory.
 */
#include "bench/model-load/HeightField.h"

#include "bench/model-load/GeneratedFile.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The modulo term adds steps of 0.01 from 0 to 0.16 to the smooth wave: i = 1, j = 1 gives 20 % 17
// = 3, so 0.03.
float height(int i, int j) {
    return 3.0f * std::sin(i * 0.05f) * std::cos(j * 0.07f) + 0.01f * ((i * 7 + j * 13) % 17);
}

}  // namespace

// Prints and parses the numbers so that they are rounded as in the file. The format and
// expressions must match the "v" lines of heightFieldObj.
void heightFieldPosition(int side, int i, int j, float position[3]) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6f %.6f %.6f", i * 0.25 - side * 0.125, height(i, j), j * 0.25 - side * 0.125);
    char* next = text;
    for (int axis = 0; axis < 3; ++axis) position[axis] = std::strtof(next, &next);
}

std::string heightFieldObj(const std::string& folder, int side) {
    return generatedFile(folder, "heightfield-" + std::to_string(side) + ".obj", [side](FILE* file) {
        const int n = side + 1;
        std::fprintf(file, "# height field, %d x %d quads\ng field\n", side, side);
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i)
                std::fprintf(file, "v %.6f %.6f %.6f\n", i * 0.25 - side * 0.125, height(i, j), j * 0.25 - side * 0.125);
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) std::fprintf(file, "vt %.6f %.6f\n", double(i) / side, double(j) / side);
        for (int j = 0; j < side; ++j) {
            for (int i = 0; i < side; ++i) {
                // With side 2 the first quad has corners 1, 2, 5, 4 and becomes triangles 1 2 5
                // and 1 5 4.
                int a = j * n + i + 1, b = a + 1, c = a + n + 1, d = a + n;
                std::fprintf(file, "f %d/%d %d/%d %d/%d\nf %d/%d %d/%d %d/%d\n", a, a, b, b, c, c, a, a, c, c, d, d);
            }
        }
    });
}

std::vector<MeshFace> heightFieldFaces(int side) {
    std::vector<MeshFace> faces;
    faces.reserve(static_cast<size_t>(side) * side * 2);
    const int n = side + 1;
    for (int j = 0; j < side; ++j) {
        for (int i = 0; i < side; ++i) {
            int a = j * n + i, b = a + 1, c = a + n + 1, d = a + n;
            faces.push_back(MeshFace{{a, b, c}, {0, 0, 0}});
            faces.push_back(MeshFace{{a, c, d}, {0, 0, 0}});
        }
    }
    return faces;
}
