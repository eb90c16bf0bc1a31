#include "model/ObjCount.h"

#include "model/MeshEdge.h"
#include "model/MeshFace.h"
#include "model/MeshVertex.h"
#include "model/ObjStatements.h"

#include <string_view>
#include <utility>

namespace {

// An upper bound of the corners of a face line's rest: items are separated by a space or a tab.
int64_t cornerBound(std::string_view corners) {
    if (corners.empty()) return 0;
    int64_t separators = 0;
    for (char c : corners) separators += c == ' ' || c == '\t';
    return separators + 1;
}

struct Counter {
    ObjCounts counts;
    ObjMeshCount mesh;

    void position(std::string_view) {
        ++counts.positions;
        ++mesh.ownPositions;
    }
    void texCoord(std::string_view) { ++counts.texCoords; }
    void face(std::string_view rest) {
        int64_t corners = cornerBound(rest);
        if (corners > counts.largestFace) counts.largestFace = corners;
        if (corners >= 3) mesh.triangles += corners - 2;
    }
    void useMaterial(std::string_view) {}
    void materialLibrary(std::string_view) {}
    void endMesh(bool) {
        counts.meshes.push_back(mesh);
        mesh = ObjMeshCount();
    }
};

// Per corner of a face line: its two numbers while the line is read.
constexpr uint64_t kCornerScratch = 8;
// Per triangle: the face, room for three edges, the edge table's scratch index, texture numbers.
constexpr uint64_t kTriangleBytes = sizeof(MeshFace) + 3 * sizeof(MeshEdge) + 3 * sizeof(uint32_t);
constexpr uint64_t kTexturedTriangleBytes = 3 * sizeof(int32_t);
// Per position of a group: its vertex and, while the group is read, its first texture number.
constexpr uint64_t kOwnPositionBytes = sizeof(MeshVertex) + sizeof(int32_t);

}  // namespace

ObjCounts countObj(const char* begin, const char* end) {
    Counter counter;
    objtext::walk(begin, end, counter);
    return std::move(counter.counts);
}

uint64_t ObjCounts::predictedBytes() const {
    const uint64_t perTriangle = kTriangleBytes + (texCoords > 0 ? kTexturedTriangleBytes : 0);
    uint64_t bytes = static_cast<uint64_t>(positions) * 3 * sizeof(float) +
                     static_cast<uint64_t>(texCoords) * 2 * sizeof(float) +
                     static_cast<uint64_t>(largestFace) * kCornerScratch;
    for (const ObjMeshCount& mesh : meshes)
        bytes += static_cast<uint64_t>(mesh.ownPositions) * kOwnPositionBytes +
                 static_cast<uint64_t>(mesh.triangles) * perTriangle;
    return bytes;
}
