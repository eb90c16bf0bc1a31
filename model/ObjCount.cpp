#include "model/ObjCount.h"

#include "model/MeshEdge.h"
#include "model/MeshFace.h"
#include "model/MeshVertex.h"
#include "model/ObjGroup.h"
#include "model/ObjLineRuns.h"
#include "model/ObjStatements.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>

namespace {

// The set bits of a mask; the baseline instruction set has no popcount.
int bitsOf(uint64_t x) {
    x = x - ((x >> 1) & 0x5555555555555555ull);
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((x * 0x0101010101010101ull) >> 56);
}

// The first LF or CR at or after p, or end, and how many items start before it: bytes that are
// neither space nor tab and follow one or p's start (p follows the keyword and white space). That is
// never fewer than the corners a face line is read with, however its white space is laid out. The
// 64 bytes from p at once where they can be loaded, which holds nearly every line; where the first
// low byte is not a line end (a tab, say), the byte loop takes the rest.
inline __attribute__((always_inline)) const char* lineEnd(const char* p, const char* end, int64_t& items) {
    uint64_t afterBlank = 1;
#ifdef __SSE2__
    for (; end - p >= 64; p += 64) {
        uint64_t spaces = 0;
        const uint64_t low = objtext::lowBytes64(p, &spaces);
        const uint64_t starts = ~spaces & (spaces << 1 | afterBlank);
        if (low != 0) {
            const int first = __builtin_ctzll(low);
            if (!objtext::isLineEnd(p[first])) break;
            items += bitsOf(starts & ((uint64_t{1} << first) - 1));
            return p + first;
        }
        afterBlank = spaces >> 63;
        items += bitsOf(starts);
    }
#endif
    for (; p != end && !objtext::isLineEnd(*p); ++p) {
        if (!objtext::isBlank(*p)) items += static_cast<int64_t>(afterBlank);
        afterBlank = objtext::isBlank(*p);
    }
    return p;
}

// More numbers on a "v" line than a position and w: a colour, as the reading pass reads it.
bool hasColour(const char* rest, const char* end) {
    int64_t items = 0;
    lineEnd(rest, end, items);
    return items > 4;
}

template <bool AllTheAuthorSet>
struct Counter {
    static constexpr bool kReadsPlainLines = true;
    static constexpr bool kReadsNormals = AllTheAuthorSet;

    const char* readable;
    ObjCounts counts;
    ObjMeshCount mesh;

    // Every line that starts "v ", "vt " or "f " is counted here; the reading pass reads it either
    // plainly or as a statement, with no more corners.
    const char* plainPosition(const char* p) {
        // The first line of a run stands for the run: exporters colour every vertex or none.
        if (AllTheAuthorSet && !counts.colouredPositions) counts.colouredPositions = hasColour(p, readable);
        int64_t lines = 0;
        const char* next = objtext::runEnd(p, readable, "v ", lines);
        counts.positions += lines;
        mesh.ownPositions += lines;
        return next;
    }
    const char* plainTexCoord(const char* p) {
        int64_t lines = 0;
        const char* next = objtext::runEnd(p, readable, "vt ", lines);
        counts.texCoords += lines;
        return next;
    }
    const char* plainFace(const char* p) {
        return objtext::readPlainRun(p, readable, "f ", [this](const char* rest) {
            int64_t corners = 0;
            const char* next = objtext::afterLineEnd(lineEnd(rest, readable, corners), readable);
            addFace(corners);
            return next;
        });
    }
    const char* plainNormal(const char* p) {
        int64_t lines = 0;
        const char* next = objtext::runEnd(p, readable, "vn ", lines);
        counts.normals += lines;
        return next;
    }
    void position(std::string_view rest) {
        ++counts.positions;
        ++mesh.ownPositions;
        if (AllTheAuthorSet && !counts.colouredPositions)
            counts.colouredPositions = hasColour(rest.data(), rest.data() + rest.size());
    }
    void normal(std::string_view) { ++counts.normals; }
    void texCoord(std::string_view) { ++counts.texCoords; }
    void face(std::string_view rest) {
        int64_t corners = 0;
        lineEnd(rest.data(), rest.data() + rest.size(), corners);
        addFace(corners);
    }
    void addFace(int64_t corners) {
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
// Where normals are read: per position its first normal number and its first copy; per triangle the
// normal numbers. Where colours are: one per position of the file.
constexpr uint64_t kOwnPositionNormalBytes = 2 * sizeof(int32_t);
constexpr uint64_t kNormalTriangleBytes = 3 * sizeof(int32_t);
constexpr uint64_t kColourBytes = 4 * sizeof(float);
// Per mesh, beside what every reader's mesh costs: its parts and its count, each in a vector that
// at its last growth holds the old array and the new one of twice the size.
constexpr uint64_t kMeshPartBytes = 3 * (sizeof(ObjMeshParts) + sizeof(ObjMeshCount));

template <bool AllTheAuthorSet>
ObjCounts countWith(const char* begin, const char* end) {
    Counter<AllTheAuthorSet> counter{end, {}, {}};
    objtext::walk(begin, end, counter);
    return std::move(counter.counts);
}

}  // namespace

ObjCounts countObj(const char* begin, const char* end, bool allTheAuthorSet) {
    return allTheAuthorSet ? countWith<true>(begin, end) : countWith<false>(begin, end);
}

uint64_t ObjCounts::workingBytes() const {
    return static_cast<uint64_t>(positions) * 3 * sizeof(float) + static_cast<uint64_t>(texCoords) * 2 * sizeof(float) +
           static_cast<uint64_t>(normals) * 2 * 3 * sizeof(float) +
           (colouredPositions ? static_cast<uint64_t>(positions) * kColourBytes : 0);
}

uint64_t ObjCounts::predictedBytes() const {
    const uint64_t perTriangle =
        kTriangleBytes + (texCoords > 0 ? kTexturedTriangleBytes : 0) + (normals > 0 ? kNormalTriangleBytes : 0);
    const uint64_t perPosition = kOwnPositionBytes + (normals > 0 ? kOwnPositionNormalBytes : 0);
    uint64_t bytes = workingBytes() + static_cast<uint64_t>(largestFace) * kCornerScratch;
    int64_t positionsBefore = 0;
    for (const ObjMeshCount& mesh : meshes) {
        // A mesh with no positions of its own (a usemtl run, faces after all positions) has every
        // vertex from earlier groups: at most one per corner, at most one per earlier position.
        const int64_t borrowed = mesh.ownPositions > 0 ? 0 : std::min(3 * mesh.triangles, positionsBefore);
        bytes += static_cast<uint64_t>(mesh.ownPositions) * perPosition +
                 static_cast<uint64_t>(borrowed) * sizeof(MeshVertex) +
                 static_cast<uint64_t>(mesh.triangles) * perTriangle + kMeshPartBytes;
        positionsBefore += mesh.ownPositions;
    }
    return bytes;
}
