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
        int64_t t = textured && fields >= 2 ? resolveNumber(texCoord, static_cast<int64_t>(texCoords.size()))
                                            : kNoTexCoord;
        if (p < 0 || (textured && fields >= 2 && t < 0)) named = false;
        cornerPositions.push_back(p);
        cornerTexCoords.push_back(static_cast<int32_t>(t));
    }
    if (!named || cornerPositions.size() < 3) return;

    cornerLocal.clear();
    for (int64_t fileIndex : cornerPositions) cornerLocal.push_back(localPosition(fileIndex));
    const std::vector<int32_t>& p = cornerLocal;
    const std::vector<int32_t>& t = cornerTexCoords;
    for (size_t k = 1; k + 1 < p.size(); ++k)
        triangles.push_back(Triangle{{p[0], p[k], p[k + 1]}, {t[0], t[k], t[k + 1]}});
}

int32_t ObjGroup::localPosition(int64_t fileIndex) {
    if (fileIndex >= groupStart) return static_cast<int32_t>(fileIndex - groupStart);
    auto found = borrowedIndex.find(fileIndex);
    if (found != borrowedIndex.end()) return found->second;
    int32_t index = static_cast<int32_t>(static_cast<int64_t>(positions.size()) - groupStart +
                                         static_cast<int64_t>(borrowed.size()));
    borrowed.push_back(fileIndex);
    borrowedIndex.emplace(fileIndex, index);
    return index;
}

void ObjGroup::end(ModelNode& root) {
    auto record = [&](int64_t fileIndex) {
        const Position& p = positions[static_cast<size_t>(fileIndex)];
        MeshVertex vertex{};
        vertex.position[0] = p.x;
        vertex.position[1] = p.y;
        vertex.position[2] = p.z;
        vertex.position[3] = 1.0f;
        for (float& c : vertex.colour) c = 1.0f;
        return vertex;
    };
    std::vector<MeshVertex> vertices;
    vertices.reserve(static_cast<size_t>(static_cast<int64_t>(positions.size()) - groupStart) + borrowed.size());
    for (int64_t i = groupStart; i < static_cast<int64_t>(positions.size()); ++i) vertices.push_back(record(i));
    for (int64_t fileIndex : borrowed) vertices.push_back(record(fileIndex));

    std::vector<MeshFace> faces(triangles.size());
    if (textured) {
        // A position keeps the first texture coordinate it meets; every corner with another one gets
        // a copy of its own at the end.
        std::vector<bool> given(vertices.size(), false);
        for (size_t f = 0; f < triangles.size(); ++f) {
            Triangle& triangle = triangles[f];
            for (int corner = 0; corner < 3; ++corner) {
                int32_t p = triangle.position[corner];
                int32_t t = triangle.texCoord[corner];
                TexCoord uv = t == kNoTexCoord ? TexCoord{0.0f, 0.0f} : texCoords[static_cast<size_t>(t)];
                MeshVertex& entry = vertices[static_cast<size_t>(p)];
                if (!given[static_cast<size_t>(p)]) {
                    given[static_cast<size_t>(p)] = true;
                    entry.texCoord[0] = uv.u;
                    entry.texCoord[1] = uv.v;
                } else if (!(entry.texCoord[0] == uv.u && entry.texCoord[1] == uv.v)) {
                    MeshVertex copy = entry;
                    copy.texCoord[0] = uv.u;
                    copy.texCoord[1] = uv.v;
                    triangle.position[corner] = static_cast<int32_t>(vertices.size());
                    vertices.push_back(copy);
                }
            }
        }
    }
    for (size_t f = 0; f < triangles.size(); ++f)
        for (int corner = 0; corner < 3; ++corner) faces[f].index[corner] = triangles[f].position[corner];

    Mesh* mesh = new Mesh("", static_cast<int32_t>(vertices.size()), vertices.data(), faces.data(),
                          static_cast<int32_t>(faces.size()), true);
    root.addChild("", mesh, kZero, kIdentity);

    groupStart = static_cast<int64_t>(positions.size());
    triangles.clear();
    borrowed.clear();
    borrowedIndex.clear();
}
