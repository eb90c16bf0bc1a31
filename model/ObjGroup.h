#pragma once
#include "model/Mesh.h"
#include "model/MeshFace.h"
#include "model/MeshVertex.h"
#include "model/ObjCount.h"
#include "model/PageArray.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class ObjMaterials;

// One mesh as the reading pass leaves it: arrays at their final size, ready to be adopted, or, for a
// small one, the mesh made while its arrays were still in the cache.
struct ObjMeshParts {
    std::unique_ptr<MeshVertex[]> vertices;
    int32_t vertexCount = 0;
    std::unique_ptr<MeshFace[]> faces;
    int32_t faceCount = 0;
    std::string material;  // the usemtl name in effect; empty before the first
    std::unique_ptr<Mesh> mesh;

    // The mesh adopts the arrays; its edge table is built once the mesh owns them, so that running
    // out of memory there frees everything.
    void makeMesh();
};

// The OBJ reader's reading pass, the handler of objtext::walk: every position and texture coordinate
// of the file in arrays sized by the counting pass, and the vertices and triangles of the current
// mesh, which become ObjMeshParts when it ends.
//
// A mesh's vertices are its group's own positions first, then positions of earlier groups that its
// faces name and the copies made for other texture coordinates, in the order they are met: a
// position keeps the first texture coordinate it meets, every triangle corner with another one gets
// a copy of its own. A face with a number that names nothing is dropped; a corner without a
// texture number gets texture coordinate (0, 0).
class ObjGroup {
public:
    // textEnd: the end of the text being walked; numbers are read in blocks of bytes up to it.
    ObjGroup(const ObjCounts& counts, ObjMaterials& materials, const char* textEnd);

    void position(std::string_view rest);
    void texCoord(std::string_view rest);
    void face(std::string_view corners);

    // The plain forms nearly every line of a big file takes, read straight from the text: p is just
    // after the keyword and its space, and lines of the same keyword that follow are read on. The
    // start of the line after them, or null, having changed nothing, when the first line takes any
    // other form (it is then read as a statement, with the same result).
    static constexpr bool kReadsPlainLines = true;
    const char* plainPosition(const char* p);
    const char* plainTexCoord(const char* p);
    const char* plainFace(const char* p);

    void useMaterial(std::string_view name) { material = name; }
    void materialLibrary(std::string_view names);
    // In the middle of the text a mesh is made whatever it holds; at the end only with a triangle.
    void endMesh(bool midText);

    std::vector<ObjMeshParts>& meshes() { return parts; }

private:
    struct Corner {
        int32_t position;  // from the group's first own one; below 0 for an earlier group's
        int32_t texCoord;  // in the file; kZeroTexCoord for (0, 0)
    };
    struct Extra {
        int32_t position;  // in the file
        int32_t texCoord;  // kNotGiven until a corner gives it one
    };
    static constexpr int32_t kNotGiven = -2;
    static constexpr int32_t kZeroTexCoord = -1;

    const char* plainFaceLine(const char* p);
    void addFan(Corner* fan, size_t cornerCount, bool anyBorrowed);
    void startFaces();
    int32_t borrowedVertex(int32_t position);
    int32_t cornerVertex(int32_t vertex, int32_t texCoord);
    bool sameTexCoord(int32_t a, int32_t b) const;
    void buildVertices(ObjMeshParts& mesh) const;

    const ObjCounts& counts;
    ObjMaterials& materials;
    const char* readable;
    PageArray<float> positions;  // x, y, z
    int64_t positionCount = 0;
    PageArray<float> texCoords;  // u, v
    int64_t texCoordCount = 0;
    bool textured = false;  // a vt line has been read: corners are position/texture pairs
    bool unequalTexCoord = false;  // a texture coordinate has a NaN, which equals nothing

    size_t meshIndex = 0;
    int64_t groupStart = 0;  // first own position of the mesh in the file
    int64_t own = 0;
    bool facesStarted = false;
    std::unique_ptr<MeshFace[]> faces;
    int64_t faceCount = 0;
    int64_t faceCapacity = 0;
    PageArray<int32_t> ownTexCoords;  // per own position: kNotGiven or its texture coordinate
    std::vector<Extra> extras;
    std::unordered_map<int32_t, int32_t> borrowed;  // earlier group's position -> vertex
    PageArray<Corner> corners;                      // scratch for one face line
    std::string material;
    std::vector<ObjMeshParts> parts;
};
