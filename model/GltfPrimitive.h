#pragma once
#include <tiny_gltf.h>

#include <cstdint>
#include <memory>
#include <string>

class Mesh;
struct GltfSurface;

// What one primitive adds to a model, from its accessors' counts alone.
struct GltfPrimitiveCounts {
    bool drawn = false;  // triangles, strips or fans with positions; points and lines are not
    uint64_t vertices = 0;
    uint64_t triangles = 0;     // after strips and fans are split, degenerate ones kept
    uint64_t scratchBytes = 0;  // copies made while reading (sparse accessors, accessors without a view)
};

// The counts of a primitive. False with the reason for a mode glTF does not define or an accessor index
// that does not exist.
bool countGltfPrimitive(const tinygltf::Model& document, const tinygltf::Primitive& primitive,
                        GltfPrimitiveCounts& counts, std::string& reason);

// The mesh of a drawn primitive, named name, with the surface's material: POSITION, NORMAL (then the
// mesh says so), the surface's TEXCOORD set through its transform and flipped to v' = 1 - v, COLOR_0
// (then the mesh says so), each optional attribute of a type it cannot have left out; faces from the
// indices or the vertices in order, strips and fans split. Null with a reason naming the accessor when an
// accessor does not fit its data, attribute counts differ or an index names no vertex.
std::unique_ptr<Mesh> readGltfPrimitive(const tinygltf::Model& document, const tinygltf::Primitive& primitive,
                                        const GltfSurface& surface, const std::string& name, std::string& reason);
