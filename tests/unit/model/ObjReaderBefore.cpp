#include "tests/unit/model/ObjReaderBefore.h"

#include "model/Mesh.h"
#include "model/ModelNode.h"
#include "model/NumberScan.h"
#include "model/TextLines.h"
#include "model/TextOperations.h"
#include "texture/DataBuffer.h"

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace testsupport {
namespace {

// The zero-based index in the whole file of an OBJ number: counted from 1 forwards, or from -1
// backwards from the last entry read so far; -1 when it names nothing (0, or not yet read).
int64_t resolveNumber(int number, int64_t count) {
    int64_t index = number > 0 ? int64_t{number} - 1 : count + number;
    return index >= 0 && index < count ? index : -1;
}

const float kZero[3] = {0.0f, 0.0f, 0.0f};
const float kIdentity[9] = {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f};

class ObjGroup {
public:
    void addPosition(float x, float y, float z);
    void addTexCoord(float u, float v);

    // One face line's corners (the text after "f"), as position numbers or, when textured, as
    // position/texture pairs; fanned into triangles around the first corner. A face with a number
    // that names nothing is dropped; a corner without a texture number gets texture coordinate (0, 0).
    void addFace(std::string_view corners, bool textured);

    bool hasTriangles() const { return faces.size() > 0; }

    // Links the group's mesh to root with the identity transform and starts the next group after
    // the positions read so far.
    void end(ModelNode& root);

private:
    struct Position {
        float x, y, z;
    };
    struct TexCoord {
        float u, v;
    };

    void addOwnPositions();
    int32_t vertexOf(int64_t fileIndex);
    int32_t cornerVertex(int32_t vertex, TexCoord uv);
    MeshVertex positionRecord(int64_t fileIndex) const;

    std::vector<Position> positions;
    std::vector<TexCoord> texCoords;
    int64_t groupStart = 0;  // first position of the group in the file
    bool textured = false;
    // The mesh being made: the group's own positions first (added with its first face, since a
    // position line after a face line starts a new group), then positions of earlier groups that
    // its faces name and the copies made for other texture coordinates, in the order they are met.
    std::vector<MeshVertex> vertices;
    std::vector<MeshFace> faces;
    std::vector<bool> given;  // per vertex: it has its texture coordinate
    bool ownPositionsAdded = false;
    std::unordered_map<int64_t, int32_t> borrowed;  // earlier group's position -> vertex
    // Scratch for one face line: positions in the file and texture coordinates per corner.
    std::vector<int64_t> cornerPositions;
    std::vector<TexCoord> cornerTexCoords;
    std::vector<int32_t> cornerVertices;
};

void ObjGroup::addPosition(float x, float y, float z) { positions.push_back({x, y, z}); }

void ObjGroup::addTexCoord(float u, float v) { texCoords.push_back({u, v}); }

MeshVertex ObjGroup::positionRecord(int64_t fileIndex) const {
    const Position& p = positions[static_cast<size_t>(fileIndex)];
    MeshVertex vertex{};
    vertex.position[0] = p.x;
    vertex.position[1] = p.y;
    vertex.position[2] = p.z;
    vertex.position[3] = 1.0f;
    for (float& c : vertex.colour) c = 1.0f;
    return vertex;
}

void ObjGroup::addOwnPositions() {
    if (ownPositionsAdded) return;
    ownPositionsAdded = true;
    for (int64_t i = groupStart; i < static_cast<int64_t>(positions.size()); ++i) vertices.push_back(positionRecord(i));
    given.assign(vertices.size(), false);
}

int32_t ObjGroup::vertexOf(int64_t fileIndex) {
    if (fileIndex >= groupStart) return static_cast<int32_t>(fileIndex - groupStart);
    auto found = borrowed.find(fileIndex);
    if (found != borrowed.end()) return found->second;
    int32_t vertex = static_cast<int32_t>(vertices.size());
    vertices.push_back(positionRecord(fileIndex));
    given.push_back(false);
    borrowed.emplace(fileIndex, vertex);
    return vertex;
}

// A position keeps the first texture coordinate it meets; every triangle corner with another one
// gets a copy of its own.
int32_t ObjGroup::cornerVertex(int32_t vertex, TexCoord uv) {
    if (!textured) return vertex;
    MeshVertex& entry = vertices[static_cast<size_t>(vertex)];
    if (!given[static_cast<size_t>(vertex)]) {
        given[static_cast<size_t>(vertex)] = true;
        entry.texCoord[0] = uv.u;
        entry.texCoord[1] = uv.v;
        return vertex;
    }
    if (entry.texCoord[0] == uv.u && entry.texCoord[1] == uv.v) return vertex;
    MeshVertex copy = entry;
    copy.texCoord[0] = uv.u;
    copy.texCoord[1] = uv.v;
    vertices.push_back(copy);
    given.push_back(true);
    return static_cast<int32_t>(vertices.size() - 1);
}

void ObjGroup::addFace(std::string_view corners, bool texturedFace) {
    textured = texturedFace;
    cornerPositions.clear();
    cornerTexCoords.clear();
    bool named = true;
    while (true) {
        SplitView split = splitFirstView(corners);
        if (split.token.empty()) break;
        corners = split.rest;
        int position = 0;
        int texCoord = 0;
        void* outputs[] = {&position, &texCoord};
        int fields = scanNumbers(split.token, textured ? "%d/%d" : "%d", outputs);
        int64_t p = resolveNumber(position, static_cast<int64_t>(positions.size()));
        TexCoord uv{0.0f, 0.0f};
        if (textured && fields >= 2) {
            int64_t t = resolveNumber(texCoord, static_cast<int64_t>(texCoords.size()));
            if (t < 0)
                named = false;
            else
                uv = texCoords[static_cast<size_t>(t)];
        }
        if (p < 0) named = false;
        cornerPositions.push_back(p);
        cornerTexCoords.push_back(uv);
    }
    if (!named || cornerPositions.size() < 3) return;

    addOwnPositions();
    cornerVertices.clear();
    for (int64_t fileIndex : cornerPositions) cornerVertices.push_back(vertexOf(fileIndex));
    const std::vector<int32_t>& v = cornerVertices;
    const std::vector<TexCoord>& uv = cornerTexCoords;
    for (size_t k = 1; k + 1 < v.size(); ++k) {
        MeshFace face{};
        face.index[0] = cornerVertex(v[0], uv[0]);
        face.index[1] = cornerVertex(v[k], uv[k]);
        face.index[2] = cornerVertex(v[k + 1], uv[k + 1]);
        faces.push_back(face);
    }
}

void ObjGroup::end(ModelNode& root) {
    addOwnPositions();
    int32_t vertexCount = static_cast<int32_t>(vertices.size());
    int32_t faceCount = static_cast<int32_t>(faces.size());
    Mesh* mesh = new Mesh("", vertexCount, vertices.data(), faces.data(), faceCount, true);
    vertices.clear();
    faces.clear();
    root.addChild("", mesh, kZero, kIdentity);

    groupStart = static_cast<int64_t>(positions.size());
    ownPositionsAdded = false;
    given.clear();
    borrowed.clear();
}

enum class LineKind { none, vertex, face };

}  // namespace

Model* loadObjAsBefore(DataBuffer& buffer) {
    Model* root = new ModelNode;
    ObjGroup group;
    LineKind last = LineKind::none;
    bool textured = false;
    std::string_view line;
    while (readTextLine(buffer, line)) {
        line = trimView(line);
        if (line.empty() || line[0] == '#') continue;
        SplitView split = splitFirstView(line);
        if (split.token[0] == 'v' && last == LineKind::face) group.end(*root);
        if (split.token == "v") {
            float x = 0.0f, y = 0.0f, z = 0.0f;
            void* outputs[] = {&x, &y, &z};
            scanNumbers(split.rest, "%f %f %f", outputs);
            group.addPosition(x, y, z);
            last = LineKind::vertex;
        } else if (split.token == "vt") {
            float u = 0.0f, v = 0.0f;
            void* outputs[] = {&u, &v};
            scanNumbers(split.rest, "%f %f", outputs);
            group.addTexCoord(u, v);
            textured = true;
            last = LineKind::vertex;
        } else if (split.token == "f") {
            group.addFace(split.rest, textured);
            last = LineKind::face;
        }
    }
    if (group.hasTriangles()) group.end(*root);
    return root;
}

}  // namespace testsupport
