// STL, binary and ASCII. Binary: an 80-byte header, a 32-bit little-endian triangle count, then
// 50-byte records (normal, three corners, a 16-bit attribute that is not read); bytes past the
// last record are ignored. A file whose first word is "solid" is ASCII unless its count fits its
// size: exporters write binary files with such headers, and in a text the "count" at bytes 80 to 83
// is four characters, at least 0x09 each, so it would need more than 7 GB. For the same reason a
// count whose top byte is below 0x09 is binary even where the file is too short for it: that file
// is a cut binary one, and says so.
#include "model/StlReader.h"

#include "model/MemoryPrediction.h"
#include "model/Mesh.h"
#include "model/ModelMemoryLimit.h"
#include "model/PositionJoin.h"
#include "model/StlAscii.h"
#include "platform/MemoryAdvice.h"
#include "texture/DataBuffer.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr size_t kBinaryHeaderBytes = 84;
constexpr size_t kRecordBytes = 50;
// Facets ahead of the one joined whose table slots are asked for.
constexpr size_t kPrefetchDistance = 16;
constexpr bool kHostIsLittleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;

// Arrays filled from end to end are made present in one call rather than a fault per page.
constexpr size_t kPopulateAbove = size_t{256} << 10;

const float kZero[3] = {0.0f, 0.0f, 0.0f};
const float kIdentity[9] = {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f};

bool beginsWithSolid(const uint8_t* bytes, size_t size) {
    size_t at = 0;
    while (at < size && std::isspace(bytes[at])) ++at;
    static const char kSolid[] = "solid";
    for (size_t i = 0; i < 5; ++i)
        if (at + i >= size || std::tolower(bytes[at + i]) != kSolid[i]) return false;
    return true;
}

uint32_t binaryCount(const uint8_t* bytes) {
    return bytes[80] | bytes[81] << 8 | bytes[82] << 16 | static_cast<uint32_t>(bytes[83]) << 24;
}

// The twelve floats' bits of a record: the normal, then the corners.
void loadRecord(const uint8_t* record, bool swap, uint32_t bits[12]) {
    std::memcpy(bits, record, 12 * sizeof(uint32_t));
    if (swap)
        for (int i = 0; i < 12; ++i) bits[i] = __builtin_bswap32(bits[i]);
}

// -0 joins +0; false for a NaN.
bool positionKey(const uint32_t* bits, uint32_t key[3]) {
    for (int axis = 0; axis < 3; ++axis) {
        const uint32_t value = bits[axis];
        if ((value & 0x7FFFFFFFu) > 0x7F800000u) return false;
        key[axis] = value == 0x80000000u ? 0u : value;
    }
    return true;
}

float floatOf(uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The facet's normal as the file gives it; where it is zero (or not a number), the winding's.
void faceNormal(const uint32_t bits[12], float normal[3]) {
    float given[3];
    for (int axis = 0; axis < 3; ++axis) given[axis] = floatOf(bits[axis]);
    const bool usable = std::isfinite(given[0]) && std::isfinite(given[1]) && std::isfinite(given[2]) &&
                        (given[0] != 0.0f || given[1] != 0.0f || given[2] != 0.0f);
    if (usable) {
        for (int axis = 0; axis < 3; ++axis) normal[axis] = given[axis];
        return;
    }
    float p[9];
    for (int i = 0; i < 9; ++i) p[i] = floatOf(bits[3 + i]);
    const float e1[3] = {p[3] - p[0], p[4] - p[1], p[5] - p[2]};
    const float e2[3] = {p[6] - p[0], p[7] - p[1], p[8] - p[2]};
    const float n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
    const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    for (int axis = 0; axis < 3; ++axis) normal[axis] = length > 0.0f ? n[axis] / length : 0.0f;
}

template <typename T>
std::unique_ptr<T[]> arrayToFill(size_t count) {
    std::unique_ptr<T[]> array(new T[count]);
    adviseHugePages(array.get(), count * sizeof(T));
    if (count * sizeof(T) >= kPopulateAbove) populatePages(array.get(), count * sizeof(T));
    return array;
}

// One mesh of count facets, stride bytes apart from records, their corners joined. Reasons number
// the facets from firstNumber, their place in the file.
std::unique_ptr<Mesh> joinedMesh(const std::string& name, const uint8_t* records, size_t stride, size_t count,
                                 size_t firstNumber, bool swap, MemoryPrediction& prediction, std::string& reason) {
    if (!prediction.add(count, Mesh::kBytesPerFace) || !prediction.add(PositionJoin::mostBytes(3 * count), 1)) {
        reason = kModelTooLargeReason;
        return nullptr;
    }
    std::unique_ptr<MeshFace[]> faces = arrayToFill<MeshFace>(count);
    std::unique_ptr<MeshVertex[]> vertices;
    int32_t vertexCount = 0;
    {
        PositionJoin join(3 * count);
        uint32_t bits[12];
        uint32_t key[3];
        for (size_t i = 0; i < count; ++i) {
            if (i + kPrefetchDistance < count) {
                loadRecord(records + (i + kPrefetchDistance) * stride, swap, bits);
                for (int corner = 0; corner < 3; ++corner)
                    if (positionKey(bits + 3 + 3 * corner, key)) join.prefetch(key);
            }
            loadRecord(records + i * stride, swap, bits);
            MeshFace& face = faces[i];
            for (int corner = 0; corner < 3; ++corner) {
                if (!positionKey(bits + 3 + 3 * corner, key)) {
                    reason = "STL facet " + std::to_string(firstNumber + i) + ": a corner's position is not a number";
                    return nullptr;
                }
                face.index[corner] = join.join(key);
            }
            faceNormal(bits, face.normal);
        }
        vertexCount = join.count();
        if (!prediction.add(static_cast<uint64_t>(vertexCount), Mesh::kBytesPerVertex)) {
            reason = kModelTooLargeReason;
            return nullptr;
        }
        vertices = arrayToFill<MeshVertex>(static_cast<size_t>(vertexCount));
        const uint32_t* positions = join.bits();
        for (int32_t v = 0; v < vertexCount; ++v) {
            MeshVertex& vertex = vertices[v];
            vertex = MeshVertex{};
            std::memcpy(vertex.position, positions + 3 * static_cast<size_t>(v), 3 * sizeof(float));
            vertex.position[3] = 1.0f;
            for (float& c : vertex.colour) c = 1.0f;
        }
    }
    // The mesh adopts both arrays once it is made; until then they are freed here on failure.
    auto mesh =
        std::make_unique<Mesh>(name, vertexCount, vertices.get(), faces.get(), static_cast<int32_t>(count), false);
    vertices.release();
    faces.release();
    return mesh;
}

Model* refused(DataBuffer& buffer, const std::string& reason) {
    buffer.refuse(reason);
    return nullptr;
}

Model* loadBinary(DataBuffer& buffer, const uint8_t* bytes, size_t size) {
    if (size < kBinaryHeaderBytes)
        return refused(buffer, "binary STL of " + std::to_string(size) + " bytes, shorter than its 84-byte header");
    const uint64_t count = binaryCount(bytes);
    const uint64_t needed = kBinaryHeaderBytes + kRecordBytes * count;
    if (needed > size)
        return refused(buffer, "binary STL of " + std::to_string(count) + " triangles needs " + std::to_string(needed) +
                                   " bytes; the file has " + std::to_string(size));
    if (count == 0) return refused(buffer, "STL without facets");
    MemoryPrediction prediction;
    std::string reason;
    std::unique_ptr<Mesh> mesh =
        joinedMesh("", bytes + kBinaryHeaderBytes, kRecordBytes, count, 0, !kHostIsLittleEndian, prediction, reason);
    if (!mesh) return refused(buffer, reason);
    auto root = std::make_unique<ModelNode>();
    root->addChild("", mesh.release(), kZero, kIdentity);
    return root.release();
}

Model* loadAscii(DataBuffer& buffer, const uint8_t* bytes, size_t size) {
    // The facets' text takes more bytes than the facets: the file's size bounds their array.
    MemoryPrediction prediction;
    if (!prediction.add(size, 1)) return refused(buffer, kModelTooLargeReason);
    std::vector<StlSolid> solids;
    std::vector<StlFacet> facets;
    std::string reason;
    const char* text = reinterpret_cast<const char*>(bytes);
    if (!readAsciiStl(text, text + size, solids, facets, reason)) return refused(buffer, reason);
    if (facets.empty()) return refused(buffer, "STL without facets");
    auto root = std::make_unique<ModelNode>();
    for (const StlSolid& solid : solids) {
        if (solid.facetCount == 0) continue;
        std::unique_ptr<Mesh> mesh =
            joinedMesh(solid.name, reinterpret_cast<const uint8_t*>(&facets[solid.firstFacet]), sizeof(StlFacet),
                       solid.facetCount, solid.firstFacet, false, prediction, reason);
        if (!mesh) return refused(buffer, reason);
        root->addChild(solid.name, mesh.release(), kZero, kIdentity);
    }
    return root.release();
}

}  // namespace

Model* loadStl(DataBuffer& buffer) {
    if (!buffer.data || buffer.atEnd()) return refused(buffer, "STL without facets");
    const uint8_t* bytes = buffer.data + buffer.position;
    const size_t size = static_cast<size_t>(buffer.remaining());
    buffer.position = buffer.length;
    const bool text = beginsWithSolid(bytes, size) &&
                      (size < kBinaryHeaderBytes ||
                       (kBinaryHeaderBytes + kRecordBytes * binaryCount(bytes) > size && bytes[83] >= 0x09));
    return text ? loadAscii(buffer, bytes, size) : loadBinary(buffer, bytes, size);
}
