/*
 * Writes the height field as binary STL: an 80-byte header, a triangle count, then one record per
 * triangle. Positions are computed once per grid point and looked up through the indices of
 * heightFieldFaces, which count from 0.
 */
#include "bench/model-load/HeightFieldStl.h"

#include "bench/model-load/GeneratedFile.h"
#include "bench/model-load/HeightField.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// The normal is the cross product of two edges, so the corner order decides its direction. Its
// length cannot be 0 for this grid: corners lie 0.25 apart in x and z, which makes the y component
// 0.0625 in size.
void writeFacet(FILE* file, const float* a, const float* b, const float* c) {
    const float e1[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const float e2[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    float record[12] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
    const float length = std::sqrt(record[0] * record[0] + record[1] * record[1] + record[2] * record[2]);
    for (int axis = 0; axis < 3; ++axis) {
        record[axis] /= length;
        record[3 + axis] = a[axis];
        record[6 + axis] = b[axis];
        record[9 + axis] = c[axis];
    }
    const uint16_t attribute = 0;
    // Written in two parts because a facet takes 48 + 2 = 50 bytes, and a struct of both would
    // normally be padded to 52.
    std::fwrite(record, sizeof record, 1, file);
    std::fwrite(&attribute, sizeof attribute, 1, file);
}

}  // namespace

std::string heightFieldStl(const std::string& folder, int side) {
    return generatedFile(folder, "heightfield-" + std::to_string(side) + ".stl", [side](FILE* file) {
        const int n = side + 1;
        std::vector<float> positions(static_cast<size_t>(n) * n * 3);
        // Filled row by row, the order in which heightFieldFaces numbers its corners.
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i)
                heightFieldPosition(side, i, j, &positions[(static_cast<size_t>(j) * n + i) * 3]);
        char header[80] = {};
        std::snprintf(header, sizeof header, "height field, %d x %d quads", side, side);
        const uint32_t count = 2u * side * side;
        std::fwrite(header, sizeof header, 1, file);
        std::fwrite(&count, sizeof count, 1, file);
        for (const MeshFace& face : heightFieldFaces(side))
            writeFacet(file, &positions[face.index[0] * 3u], &positions[face.index[1] * 3u],
                       &positions[face.index[2] * 3u]);
    });
}
