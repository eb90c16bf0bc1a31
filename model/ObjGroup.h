#pragma once
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

class ModelNode;

// The OBJ reader's working data: every position and texture coordinate read so far in the file, and
// the triangles of the current group, which becomes one mesh when it ends.
class ObjGroup {
public:
    void addPosition(float x, float y, float z);
    void addTexCoord(float u, float v);

    // One face line's corners (the text after "f"), as position numbers or, when textured, as
    // position/texture pairs; fanned into triangles around the first corner. A face with a number
    // that names nothing is dropped; a corner without a texture number gets texture coordinate (0, 0).
    void addFace(std::string_view corners, bool textured);

    bool hasTriangles() const { return !triangles.empty(); }

    // Makes the group's mesh (positions split by texture coordinate when textured), links it to root
    // with the identity transform, and starts the next group after the positions read so far.
    void end(ModelNode& root);

private:
    struct Position {
        float x, y, z;
    };
    struct TexCoord {
        float u, v;
    };
    struct Triangle {
        int32_t position[3];  // index into the group's vertices
        int32_t texCoord[3];  // index into texCoords; kNoTexCoord: (0, 0)
    };
    static constexpr int32_t kNoTexCoord = -1;

    int32_t localPosition(int64_t fileIndex);

    std::vector<Position> positions;
    std::vector<TexCoord> texCoords;
    int64_t groupStart = 0;  // first position of the group in the file
    bool textured = false;
    std::vector<Triangle> triangles;
    // Positions of earlier groups that this group's faces name: copied into its mesh after its own.
    std::vector<int64_t> borrowed;
    std::unordered_map<int64_t, int32_t> borrowedIndex;
    // Scratch for one face line: positions in the file and in the group, texture coordinates.
    std::vector<int64_t> cornerPositions;
    std::vector<int32_t> cornerLocal;
    std::vector<int32_t> cornerTexCoords;
};
