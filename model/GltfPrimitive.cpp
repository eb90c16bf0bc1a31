/*
 * Turns one glTF primitive into a Mesh in two separate steps. countGltfPrimitive looks at accessor
 * counts alone, so the caller can predict memory for a whole scene before anything is allocated.
 * readGltfPrimitive then opens the accessors, reads and checks the faces, fills the vertices and
 * hands both arrays to the mesh. Both steps take their triangle count from trianglesOf, which
 * keeps the prediction and the arrays in agreement.
 */
#include "model/GltfPrimitive.h"

#include "model/GltfAccessor.h"
#include "model/GltfSurface.h"
#include "model/Mesh.h"
#include "platform/MemoryAdvice.h"

#include <algorithm>
#include <vector>

namespace {

// Arrays from this size on are made present in one call.
constexpr size_t kPopulateAbove = size_t{1} << 20;

constexpr int kByte = TINYGLTF_COMPONENT_TYPE_BYTE;
constexpr int kUnsignedByte = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
constexpr int kShort = TINYGLTF_COMPONENT_TYPE_SHORT;
constexpr int kUnsignedShort = TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
constexpr int kUnsignedInt = TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
constexpr int kFloat = TINYGLTF_COMPONENT_TYPE_FLOAT;

// Component types as glTF with KHR_mesh_quantization allows them.
const std::vector<int> kPositionComponents = {kFloat, kByte, kUnsignedByte, kShort, kUnsignedShort};
// Normals have negative components, so no unsigned type is listed.
const std::vector<int> kNormalComponents = {kFloat, kByte, kShort};
const std::vector<int> kTexCoordComponents = {kFloat, kByte, kUnsignedByte, kShort, kUnsignedShort};
const std::vector<int> kColourComponents = {kFloat, kUnsignedByte, kUnsignedShort};
const std::vector<int> kIndexComponents = {kUnsignedByte, kUnsignedShort, kUnsignedInt};

bool drawnMode(int mode) {
    return mode == TINYGLTF_MODE_TRIANGLES || mode == TINYGLTF_MODE_TRIANGLE_STRIP ||
           mode == TINYGLTF_MODE_TRIANGLE_FAN;
}

// Gives -1 for an absent attribute, which callers test for as a negative index.
int attribute(const tinygltf::Primitive& primitive, const std::string& name) {
    auto found = primitive.attributes.find(name);
    return found == primitive.attributes.end() ? -1 : found->second;
}

// A list of 7 corners makes 2 triangles and the last corner is dropped; a strip or fan of 5 makes
// 3. Below 3 corners the result is 0, since the unsigned subtraction would otherwise wrap to a
// huge count.
uint64_t trianglesOf(int mode, uint64_t corners) {
    if (mode == TINYGLTF_MODE_TRIANGLES) return corners / 3;
    return corners >= 3 ? corners - 2 : 0;
}

// The corners of triangle t of the mode, as positions in the index list.
void cornersOf(int mode, uint64_t t, uint64_t corner[3]) {
    if (mode == TINYGLTF_MODE_TRIANGLES) {
        corner[0] = 3 * t, corner[1] = 3 * t + 1, corner[2] = 3 * t + 2;
    } else if (mode == TINYGLTF_MODE_TRIANGLE_STRIP) {
        // Every second triangle of a strip is turned back to keep the winding.
        corner[0] = t % 2 ? t + 1 : t, corner[1] = t % 2 ? t : t + 1, corner[2] = t + 2;
    } else {
        // Triangle 0 of a fan is 1, 2, 0 and triangle 1 is 2, 3, 0: the hub comes last, with the
        // same winding as 0, 1, 2.
        corner[0] = t + 1, corner[1] = t + 2, corner[2] = 0;
    }
}

// A mesh's array, which the mesh adopts; written from end to end, so its pages are asked for at once.
template <typename T>
std::unique_ptr<T[]> freshArray(uint64_t count) {
    // A count of 0 still allocates one element, while bytes stays 0 and nothing is populated.
    std::unique_ptr<T[]> array(new T[count > 0 ? count : 1]);
    const size_t bytes = static_cast<size_t>(count) * sizeof(T);
    adviseHugePages(array.get(), bytes);
    // The threshold is compared with bytes, not elements, so it stands at 1 MiB whatever T is.
    if (bytes >= kPopulateAbove) populatePages(array.get(), bytes);
    return array;
}

// The triangles of the mode from the indices (or the vertices in order when there are none), each index
// checked against the vertex count as it is read. False at the first index beyond it (given in beyond).
bool readFaces(int mode, const GltfAccessor* indices, size_t vertexCount, MeshFace* faces, uint64_t faceCount,
               uint64_t& beyond) {
    // Without indices the position in the corner list is itself the vertex number.
    auto corner = [&](uint64_t position) -> uint64_t { return indices ? indices->readIndex(position) : position; };
    for (uint64_t t = 0; t < faceCount; ++t) {
        uint64_t at[3];
        cornersOf(mode, t, at);
        MeshFace& face = faces[t];
        for (int k = 0; k < 3; ++k) {
            const uint64_t index = corner(at[k]);
            // Compared in 64 bits before the cast to int32_t, so that a large index is refused
            // with its real value instead of turning negative.
            if (index >= vertexCount) {
                beyond = index;
                return false;
            }
            face.index[k] = static_cast<int32_t>(index);
        }
        // Zero until computeFaceNormals runs, which happens only for a primitive without usable
        // normals.
        face.normal[0] = face.normal[1] = face.normal[2] = 0.0f;
    }
    return true;
}

bool accessorExists(const tinygltf::Model& document, int index) {
    return index >= 0 && static_cast<size_t>(index) < document.accessors.size();
}

// Gives 0 for an index of -1, so it can be called for a primitive without indices, and 0 for a
// plain accessor that has a buffer view. A sparse accessor of 1000 elements counts as 32,000
// bytes.
uint64_t scratchOf(const tinygltf::Model& document, int index) {
    if (!accessorExists(document, index)) return 0;
    const tinygltf::Accessor& accessor = document.accessors[index];
    if (!accessor.sparse.isSparse && accessor.bufferView != -1) return 0;
    // At most 16 bytes an element (a float vec4), twice while a sparse copy is made.
    return static_cast<uint64_t>(accessor.count) * 32;
}

}  // namespace

bool countGltfPrimitive(const tinygltf::Model& document, const tinygltf::Primitive& primitive,
                        GltfPrimitiveCounts& counts, std::string& reason) {
    // Cleared first because scratchBytes is summed with += below, and a caller's reused struct
    // would carry old figures along.
    counts = GltfPrimitiveCounts();
    if (primitive.mode < TINYGLTF_MODE_POINTS || primitive.mode > TINYGLTF_MODE_TRIANGLE_FAN) {
        reason = "primitive mode " + std::to_string(primitive.mode) + " is not one glTF defines";
        return false;
    }
    for (const auto& entry : primitive.attributes)
        if (!accessorExists(document, entry.second)) {
            reason = "attribute " + entry.first + ": accessor " + std::to_string(entry.second) + " does not exist";
            return false;
        }
    // Only -1 means "no indices"; another negative number is refused as a missing accessor.
    if (primitive.indices != -1 && !accessorExists(document, primitive.indices)) {
        reason = "indices: accessor " + std::to_string(primitive.indices) + " does not exist";
        return false;
    }
    const int position = attribute(primitive, "POSITION");
    // Points, lines and primitives without positions are valid, so this is a true with drawn unset
    // and all counts 0. It must come before position is used to look up an accessor.
    if (!drawnMode(primitive.mode) || position < 0) return true;
    counts.drawn = true;
    counts.vertices = document.accessors[position].count;
    const uint64_t corners = primitive.indices != -1 ? document.accessors[primitive.indices].count : counts.vertices;
    counts.triangles = trianglesOf(primitive.mode, corners);
    // Adds up every attribute, including those readGltfPrimitive does not open, so the figure can
    // be higher than what reading takes.
    for (const auto& entry : primitive.attributes) counts.scratchBytes += scratchOf(document, entry.second);
    counts.scratchBytes += scratchOf(document, primitive.indices);
    return true;
}

// Opens and checks every accessor it uses before allocating, and reads the faces before the vertex
// array is made, so a bad index costs no vertex memory. On failure the unique_ptrs free what
// exists and reason tells why.
std::unique_ptr<Mesh> readGltfPrimitive(const tinygltf::Model& document, const tinygltf::Primitive& primitive,
                                        const GltfSurface& surface, const std::string& name, std::string& reason) {
    GltfAccessor positions, normals, texCoords, colours, indices;
    if (!positions.open(document, attribute(primitive, "POSITION"), {TINYGLTF_TYPE_VEC3}, kPositionComponents, reason))
        return nullptr;
    const size_t vertexCount = positions.count();
    // An optional attribute: absent, of a type it cannot have (then left out), or opened with as many
    // elements as there are positions.
    auto openOptional = [&](const std::string& key, GltfAccessor& accessor, const std::vector<int>& types,
                            const std::vector<int>& components, bool& present) {
        const int index = attribute(primitive, key);
        present = false;
        if (index < 0) return true;
        if (accessorExists(document, index)) {
            const tinygltf::Accessor& source = document.accessors[index];
            if (std::find(types.begin(), types.end(), source.type) == types.end() ||
                std::find(components.begin(), components.end(), source.componentType) == components.end())
                return true;
        }
        if (!accessor.open(document, index, types, components, reason)) return false;
        // The counts must match because the vertex loop reads every attribute with the same i.
        if (accessor.count() != vertexCount) {
            reason = "accessor " + std::to_string(index) + " (" + key + "): " + std::to_string(accessor.count()) +
                     " elements for " + std::to_string(vertexCount) + " positions";
            return false;
        }
        present = true;
        return true;
    };
    // The surface picks the set: with texCoordSet 1 the coordinates come from TEXCOORD_1, and
    // TEXCOORD_0 is not read.
    const std::string texCoordKey = "TEXCOORD_" + std::to_string(surface.texCoordSet);
    bool hasNormals = false, hasTexCoords = false, hasColours = false;
    if (!openOptional("NORMAL", normals, {TINYGLTF_TYPE_VEC3}, kNormalComponents, hasNormals) ||
        !openOptional(texCoordKey, texCoords, {TINYGLTF_TYPE_VEC2}, kTexCoordComponents, hasTexCoords) ||
        !openOptional("COLOR_0", colours, {TINYGLTF_TYPE_VEC3, TINYGLTF_TYPE_VEC4}, kColourComponents, hasColours))
        return nullptr;
    const bool indexed = primitive.indices != -1;
    if (indexed && !indices.open(document, primitive.indices, {TINYGLTF_TYPE_SCALAR}, kIndexComponents, reason))
        return nullptr;
    const uint64_t corners = indexed ? indices.count() : vertexCount;
    const uint64_t faceCount = trianglesOf(primitive.mode, corners);
    // The mesh takes its face count as an int32_t, so the 64-bit count is checked before the
    // allocation and the cast.
    if (faceCount > static_cast<uint64_t>(INT32_MAX)) {
        reason = "accessor " + std::to_string(primitive.indices) + ": more triangles than a mesh holds";
        return nullptr;
    }
    std::unique_ptr<MeshFace[]> faces = freshArray<MeshFace>(faceCount);
    uint64_t beyond = 0;
    if (!readFaces(primitive.mode, indexed ? &indices : nullptr, vertexCount, faces.get(), faceCount, beyond)) {
        reason = "accessor " + std::to_string(primitive.indices) + ": index " + std::to_string(beyond) +
                 " beyond its " + std::to_string(vertexCount) + " vertices";
        return nullptr;
    }
    std::unique_ptr<MeshVertex[]> vertices = freshArray<MeshVertex>(vertexCount);
    const float* m = surface.uvTransform;
    for (size_t i = 0; i < vertexCount; ++i) {
        MeshVertex& vertex = vertices[i];
        positions.readFloats(i, vertex.position, 3);
        vertex.position[3] = 1.0f;
        if (hasNormals) {
            normals.readFloats(i, vertex.normal, 3);
        } else {
            vertex.normal[0] = vertex.normal[1] = vertex.normal[2] = 0.0f;
        }
        for (int axis = 0; axis < 3; ++axis) vertex.tangent[axis] = vertex.binormal[axis] = 0.0f;
        // Without coordinates, (0, 0) still goes through the transform, so each vertex gets (m[2],
        // 1 - m[5]).
        float uv[2] = {0.0f, 0.0f};
        if (hasTexCoords) texCoords.readFloats(i, uv, 2);
        // glTF's v runs down the image; the loaders put its bottom row at v = 0.
        vertex.texCoord[0] = m[0] * uv[0] + m[1] * uv[1] + m[2];
        // The transform is two rows of three. With 1, 0, 0 and 0, 1, 0 it changes nothing, and a
        // file's (0.25, 0.25) becomes (0.25, 0.75) through the flip.
        vertex.texCoord[1] = 1.0f - (m[3] * uv[0] + m[4] * uv[1] + m[5]);
        // Opaque white is set first, so a COLOR_0 of three components leaves alpha at 1.
        vertex.colour[0] = vertex.colour[1] = vertex.colour[2] = vertex.colour[3] = 1.0f;
        if (hasColours) colours.readFloats(i, vertex.colour, colours.components());
    }
    auto mesh = std::make_unique<Mesh>(name, static_cast<int32_t>(vertexCount), vertices.get(), faces.get(),
                                       static_cast<int32_t>(faceCount), false);
    // Released only once the mesh exists: if allocating it throws, both arrays still have an owner
    // here. Without the release they would be freed twice.
    vertices.release();
    faces.release();
    mesh->material = surface.material;
    // Faces take their normals from their winding only where the file gives vertices none.
    if (!hasNormals) mesh->computeFaceNormals();
    mesh->fileNormals = hasNormals;
    mesh->fileColours = hasColours;
    // Set after the surface's material is assigned, which would otherwise overwrite it.
    if (hasColours) mesh->material.authored = true;
    return mesh;
}
