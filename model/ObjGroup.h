#pragma once
#include "model/Mesh.h"
#include "model/MeshFace.h"
#include "model/MeshVertex.h"
#include "model/ObjCount.h"
#include "model/ObjNormalReading.h"
#include "model/PageArray.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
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
    bool fileNormals = false;  // every vertex a face uses has a normal of the file
    bool fileColours = false;  // a vertex has a colour of the file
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
//
// With AllTheAuthorSet (a model the user names) the reading also takes "vn" normals and the colours
// of "v" lines (x y z r g b [a], 0 to 1). A vertex is then a position with one texture coordinate
// and one normal: a corner that differs in either gets the copy of its position that matches it,
// made once and shared by every corner alike. A corner whose normal number names nothing has no
// normal; a mesh with such a corner has no file normals (its normals stay as read, unused).
template <bool AllTheAuthorSet>
class ObjGroup {
public:
    // The text being walked; numbers are read in blocks of bytes up to its end. Where normals are
    // read, their reading starts here (see ObjNormalReading).
    ObjGroup(const ObjCounts& counts, ObjMaterials& materials, const char* textBegin, const char* textEnd);

    void position(std::string_view rest);
    void texCoord(std::string_view rest);
    void normal(std::string_view rest);
    void face(std::string_view corners);

    // The plain forms nearly every line of a big file takes, read straight from the text: p is just
    // after the keyword and its space, and lines of the same keyword that follow are read on. The
    // start of the line after them, or null, having changed nothing, when the first line takes any
    // other form (it is then read as a statement, with the same result).
    static constexpr bool kReadsPlainLines = true;
    static constexpr bool kReadsNormals = AllTheAuthorSet;
    const char* plainPosition(const char* p);
    const char* plainTexCoord(const char* p);
    const char* plainNormal(const char* p);
    const char* plainFace(const char* p);

    void useMaterial(std::string_view name) { material = name; }
    void materialLibrary(std::string_view names);
    // In the middle of the text a mesh is made whatever it holds; at the end only with a triangle.
    void endMesh(bool midText);

    std::vector<ObjMeshParts>& meshes() { return parts; }

private:
    struct PlainCorner {
        int32_t position;  // from the group's first own one; below 0 for an earlier group's
        int32_t texCoord;  // in the file; kZeroTexCoord for (0, 0)
    };
    struct NormalCorner {
        int32_t position;
        int32_t texCoord;
        int32_t normal;  // in the file; kNoNormal for none
    };
    using Corner = std::conditional_t<AllTheAuthorSet, NormalCorner, PlainCorner>;
    struct Extra {
        int32_t position;  // in the file
        int32_t texCoord;  // kNotGiven until a corner gives it one
    };
    // Where normals are read, per vertex: its texture coordinate, its normal and the next copy of its
    // position, together in one place for the corner loop.
    struct Attributes {
        int32_t texCoord;  // kNotGiven until a corner gives it one, as for the others
        int32_t normal;    // kNoNormal for none
        int32_t next;      // kNoCopy for none
    };
    static constexpr int32_t kNotGiven = -2;
    static constexpr int32_t kZeroTexCoord = -1;
    static constexpr int32_t kNoNormal = -1;
    static constexpr int32_t kNoCopy = -1;

    const char* plainFaceLine(const char* p);
    void addFan(Corner* fan, size_t cornerCount, bool anyBorrowed);
    void startFaces();
    int32_t borrowedVertex(int32_t position);
    int32_t cornerVertex(int32_t vertex, int32_t texCoord);
    int32_t authoredVertex(int32_t vertex, int32_t texCoord, int32_t normal);
    bool sameTexCoord(int32_t a, int32_t b) const;
    bool matchesTexCoord(int32_t given, int32_t texCoord) const;
    bool sameNormal(int32_t a, int32_t b) const;
    void storeColour(int64_t position, std::string_view tail);
    void buildVertices(ObjMeshParts& mesh) const;
    void buildAuthoredVertices(ObjMeshParts& mesh) const;

    const ObjCounts& counts;
    ObjMaterials& materials;
    const char* readable;
    PageArray<float> positions;  // x, y, z
    int64_t positionCount = 0;
    PageArray<float> texCoords;  // u, v
    int64_t texCoordCount = 0;
    bool textured = false;  // a vt line has been read: corners are position/texture pairs
    bool unequalTexCoord = false;  // a texture coordinate has a NaN, which equals nothing
    PageArray<float> normals;      // x, y, z, once normalReading has read them
    PageArray<float> unitNormals;  // the same of length 1 (0 for none), to compare them
    int64_t normalCount = 0;       // the "vn" lines walked so far
    std::unique_ptr<ObjNormalReading> normalReading;  // after normals: ends before they are freed
    PageArray<float> colours;   // r, g, b, a per position; r below 0 for none
    bool normalsInUse = false;  // the mesh's faces may name normals

    size_t meshIndex = 0;
    int64_t groupStart = 0;  // first own position of the mesh in the file
    int64_t own = 0;
    bool facesStarted = false;
    std::unique_ptr<MeshFace[]> faces;
    int64_t faceCount = 0;
    int64_t faceCapacity = 0;
    PageArray<int32_t> ownTexCoords;      // per own position: kNotGiven or its texture coordinate
    PageArray<Attributes> ownAttributes;  // instead, where normals are read
    std::vector<Extra> extras;
    std::vector<Attributes> extraAttributes;        // per extra, where normals are read
    std::unordered_map<int32_t, int32_t> borrowed;  // earlier group's position -> vertex
    PageArray<Corner> corners;                      // scratch for one face line
    std::string material;
    std::vector<ObjMeshParts> parts;
};
