#include "model/ObjGroup.h"

#include "model/Mesh.h"
#include "model/ModelNode.h"
#include "model/NumberScan.h"
#include "model/TextOperations.h"

namespace {

// The zero-based index in the whole file of an OBJ number: counted from 1 forwards, or from -1
// backwards from the last entry read so far; -1 when it names nothing (0, or not yet read).
int64_t resolveNumber(int number, int64_t count) {
    int64_t index = number > 0 ? int64_t{number} - 1 : count + number;
    return index >= 0 && index < count ? index : -1;
}

const float kZero[3] = {0.0f, 0.0f, 0.0f};
const float kIdentity[9] = {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace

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
    for (int64_t i = groupStart; i < static_cast<int64_t>(positions.size()); ++i) vertices.push(positionRecord(i));
    given.assign(vertices.size(), false);
}

int32_t ObjGroup::vertexOf(int64_t fileIndex) {
    if (fileIndex >= groupStart) return static_cast<int32_t>(fileIndex - groupStart);
    auto found = borrowed.find(fileIndex);
    if (found != borrowed.end()) return found->second;
    int32_t vertex = static_cast<int32_t>(vertices.size());
    vertices.push(positionRecord(fileIndex));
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
    vertices.push(copy);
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
        faces.push(face);
    }
}

void ObjGroup::end(ModelNode& root) {
    addOwnPositions();
    int32_t vertexCount = static_cast<int32_t>(vertices.size());
    int32_t faceCount = static_cast<int32_t>(faces.size());
    Mesh* mesh = new Mesh("", vertexCount, vertices.release(), faces.release(), faceCount, false);
    root.addChild("", mesh, kZero, kIdentity);

    groupStart = static_cast<int64_t>(positions.size());
    ownPositionsAdded = false;
    given.clear();
    borrowed.clear();
}
