#pragma once
#include "model/AttributeStream.h"
#include "model/Material.h"
#include "model/MeshEdge.h"
#include "model/MeshFace.h"
#include "model/MeshVertex.h"

#include <GL/gl.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A triangle mesh with its own material. It owns its arrays (also adopted ones, which must come from
// new[]), its two buffer objects and, through its material, its loaded textures. Every face index
// lies in 0 to vertexCount - 1: the readers drop faces that would break this.
class Mesh {
public:
    // What a mesh holds per vertex and per face once made (its arrays and its edge table): the unit
    // of the readers' memory predictions.
    static constexpr size_t kBytesPerVertex = sizeof(MeshVertex);
    static constexpr size_t kBytesPerFace = sizeof(MeshFace) + 3 * sizeof(MeshEdge);

    // With copy the mesh copies the given arrays (the caller keeps its own); without, it adopts them
    // once constructed (when construction throws they stay the caller's). Builds the edge table and
    // the bounds. A negative count is taken as 0.
    Mesh(const std::string& name, int32_t vertexCount, MeshVertex* vertices, MeshFace* faces, int32_t faceCount,
         bool copy);
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // Frees the arrays, deletes the buffers and the material's textures, empties streams and name.
    void release();

    // Rebuilds edges from the faces: room for 3 × faceCount entries, edgeCount of them used.
    void buildEdgeTable();

    // Normal of every face: (B - A) × (C - A), normalised; (0, 0, 0) for a face of zero area.
    void computeFaceNormals();

    // Tangent and binormal of the first corner of every face, from positions and texture coordinates.
    void computeTangents();

    // Uploads the vertices and the triangle indices. Without the buffer entry points (or when a name
    // cannot be made) both names stay 0 and the mesh draws nothing. False when the driver could not
    // take an array (out of memory, say): both buffers are deleted and their names 0 again, and
    // failure (when given) says why.
    bool buildBuffers(std::string* failure = nullptr);

    void addStream(int32_t source, int32_t kind);

    // Sets the streams' client arrays from the vertex buffer, applies the material and draws the
    // triangles; client-array state is restored, texture-unit state is not (see Material::apply).
    void draw() const;

    std::string name;
    int32_t vertexCount = 0;
    int32_t faceCount = 0;
    int32_t edgeCount = 0;
    MeshVertex* vertices = nullptr;
    MeshFace* faces = nullptr;
    MeshEdge* edges = nullptr;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    std::vector<AttributeStream> streams;  // drawn in order of addition
    float boundsMin[3];
    float boundsMax[3];
    Material material;
    // The file gave vertex normals: the user's model lights the mesh smooth with them; without, flat.
    bool fileNormals = false;
    // The file gave vertex colours (MeshVertex::colour); without, every vertex is white.
    bool fileColours = false;
};
