#pragma once
#include "model/GrowableArray.h"
#include "model/MeshFace.h"
#include "model/MeshVertex.h"

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

class ModelNode;

// The OBJ reader's working data: every position and texture coordinate read so far in the file, and
// the vertices and triangles of the current group, which become one mesh when it ends.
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
    GrowableArray<MeshVertex> vertices;
    GrowableArray<MeshFace> faces;
    std::vector<bool> given;  // per vertex: it has its texture coordinate
    bool ownPositionsAdded = false;
    std::unordered_map<int64_t, int32_t> borrowed;  // earlier group's position -> vertex
    // Scratch for one face line: positions in the file and texture coordinates per corner.
    std::vector<int64_t> cornerPositions;
    std::vector<TexCoord> cornerTexCoords;
    std::vector<int32_t> cornerVertices;
};
