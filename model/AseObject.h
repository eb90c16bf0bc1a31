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

// The geometry object an ASE load is collecting. The counts are the arrays' sizes; an array that was
// never sized is empty.
struct AseObject {
    std::vector<MeshVertex> vertices;
    std::vector<MeshFace> faces;
    std::vector<MeshFace> texFaces;  // texture-vertex indices per corner
    std::vector<AseTexVertex> texVertices;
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
// face and texture-face counts differ. Faces with an index outside their arrays are dropped. The
// merged vertices beyond one per texture vertex are counted first and added to prediction; null
// too when that takes it past the limit.
std::unique_ptr<Mesh> buildAseMesh(const AseObject& object, const Material& material, MemoryPrediction& prediction);
