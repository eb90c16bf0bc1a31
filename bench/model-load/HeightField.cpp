#include "bench/model-load/HeightField.h"

#include "bench/model-load/GeneratedFile.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

float height(int i, int j) {
    return 3.0f * std::sin(i * 0.05f) * std::cos(j * 0.07f) + 0.01f * ((i * 7 + j * 13) % 17);
}

}  // namespace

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
                int a = j * n + i + 1, b = a + 1, c = a + n + 1, d = a + n;
                std::fprintf(file, "f %d/%d %d/%d %d/%d\nf %d/%d %d/%d %d/%d\n", a, a, b, b, c, c, a, a, c, c, d, d);
            }
        }
    });
}

std::string heightFieldGlb(const std::string& folder, int side) {
    return generatedFile(folder, "heightfield-" + std::to_string(side) + ".glb", [side](FILE* file) {
        const int n = side + 1;
        const size_t vertices = static_cast<size_t>(n) * n;
        const size_t indices = static_cast<size_t>(side) * side * 6;
        std::vector<float> positions, normals, texCoords;
        positions.reserve(vertices * 3);
        normals.reserve(vertices * 3);
        texCoords.reserve(vertices * 2);
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                float position[3];
                heightFieldPosition(side, i, j, position);
                positions.insert(positions.end(), position, position + 3);
                const float dx = (height(i + 1, j) - height(i - 1, j)) / 0.5f;
                const float dz = (height(i, j + 1) - height(i, j - 1)) / 0.5f;
                const float length = std::sqrt(dx * dx + 1.0f + dz * dz);
                normals.insert(normals.end(), {-dx / length, 1.0f / length, -dz / length});
                texCoords.insert(texCoords.end(), {float(i) / side, 1.0f - float(j) / side});
            }
        std::vector<uint32_t> triangles;
        triangles.reserve(indices);
        for (int j = 0; j < side; ++j)
            for (int i = 0; i < side; ++i) {
                const uint32_t a = j * n + i, b = a + 1, c = a + n + 1, d = a + n;
                triangles.insert(triangles.end(), {a, b, c, a, c, d});
            }
        const size_t positionBytes = vertices * 12, texCoordBytes = vertices * 8, indexBytes = indices * 4;
        const size_t binBytes = 2 * positionBytes + texCoordBytes + indexBytes;
        char json[2048];
        int jsonLength = std::snprintf(
            json, sizeof json,
            "{\"asset\":{\"version\":\"2.0\"},\"scene\":0,\"scenes\":[{\"nodes\":[0]}],\"nodes\":[{\"mesh\":0}],"
            "\"meshes\":[{\"name\":\"field\",\"primitives\":[{\"attributes\":{\"POSITION\":0,\"NORMAL\":1,"
            "\"TEXCOORD_0\":2},\"indices\":3}]}],\"buffers\":[{\"byteLength\":%zu}],\"bufferViews\":["
            "{\"buffer\":0,\"byteOffset\":0,\"byteLength\":%zu},"
            "{\"buffer\":0,\"byteOffset\":%zu,\"byteLength\":%zu},"
            "{\"buffer\":0,\"byteOffset\":%zu,\"byteLength\":%zu},"
            "{\"buffer\":0,\"byteOffset\":%zu,\"byteLength\":%zu}],"
            "\"accessors\":[{\"bufferView\":0,\"componentType\":5126,\"count\":%zu,\"type\":\"VEC3\"},"
            "{\"bufferView\":1,\"componentType\":5126,\"count\":%zu,\"type\":\"VEC3\"},"
            "{\"bufferView\":2,\"componentType\":5126,\"count\":%zu,\"type\":\"VEC2\"},"
            "{\"bufferView\":3,\"componentType\":5125,\"count\":%zu,\"type\":\"SCALAR\"}]}",
            binBytes, positionBytes, positionBytes, positionBytes, 2 * positionBytes, texCoordBytes,
            2 * positionBytes + texCoordBytes, indexBytes, vertices, vertices, vertices, indices);
        while (jsonLength % 4) json[jsonLength++] = ' ';
        auto word = [file](uint32_t value) { std::fwrite(&value, 4, 1, file); };
        std::fwrite("glTF", 1, 4, file);
        word(2);
        word(static_cast<uint32_t>(12 + 8 + jsonLength + 8 + binBytes));
        word(static_cast<uint32_t>(jsonLength));
        word(0x4E4F534A);
        std::fwrite(json, 1, static_cast<size_t>(jsonLength), file);
        word(static_cast<uint32_t>(binBytes));
        word(0x004E4942);
        std::fwrite(positions.data(), 1, positionBytes, file);
        std::fwrite(normals.data(), 1, positionBytes, file);
        std::fwrite(texCoords.data(), 1, texCoordBytes, file);
        std::fwrite(triangles.data(), 1, indexBytes, file);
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
