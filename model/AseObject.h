#pragma once
#include "model/Material.h"
#include "model/MeshFace.h"
#include "model/MeshVertex.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class DataBuffer;
class MemoryPrediction;
class Mesh;
class ModelNode;

// Materials of one ASE load by number.
using AseMaterialTable = std::map<int32_t, Material>;

struct AseTexVertex {
    float u;
    float v;
};

// The "*MESH_VERTEXNORMAL" lines that follow a face's "*MESH_FACENORMAL" give its corners' normals,
// in corner order: a vertex shared by faces at a hard edge has one normal per face.
struct AseCornerNormals {
    float normal[3][3];
    int given = 0;  // corners 0 to given - 1 have one
};

// The geometry object an ASE load is collecting. The counts are the arrays' sizes; an array that was
// never sized is empty.
struct AseObject {
    std::vector<MeshVertex> vertices;
    std::vector<MeshFace> faces;
    std::vector<MeshFace> texFaces;  // texture-vertex indices per corner
    std::vector<AseTexVertex> texVertices;
    std::vector<AseCornerNormals> cornerNormals;  // per face, sized with faces
    int32_t normalFace = -1;                      // the face whose corners the next vertex normals give
    bool vertexNormals = false;                   // a "*MESH_VERTEXNORMAL" line was read
    float position[3] = {0.0f, 0.0f, 0.0f};
    float rotationAxis[3] = {0.0f, 0.0f, 0.0f};
    float rotationAngle = 0.0f;
    float scale[3] = {1.0f, 1.0f, 1.0f};
    float rotationRows[3][3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    std::string name;
    int32_t materialRef = -1;

    // Everything back to its initial value except rotationRows, which the next object inherits.
    void reset();
};

// Links the object to root: its mesh (null when it has none), "*TM_POS" as translation and the rows
// of rotationRows as the rows of the rotation. The material under materialRef is made when absent.
// False, with nothing linked, when the mesh's merged vertices take the prediction past the limit.
// Why the object has nothing to draw (no mesh, dropped faces) goes to the buffer's refusal.
bool closeAseObject(ModelNode& root, const AseObject& object, AseMaterialTable& materials,
                    MemoryPrediction& prediction, DataBuffer& buffer);

// The object's mesh, with position and texture indices merged into one vertex list, or null when the
// object has texture faces but not one per face. Without texture faces the mesh has no texture
// coordinates: its vertices are the positions. A merged vertex serves the corners of one position
// and one normal (a corner's own, else its position's); every other corner gets a copy. Faces with an
// index outside their arrays are dropped. The merged vertices beyond one per texture vertex (or
// position) are counted first and added to prediction; null too when that takes it past the limit.
std::unique_ptr<Mesh> buildAseMesh(const AseObject& object, const Material& material, MemoryPrediction& prediction);
