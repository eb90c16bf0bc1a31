#pragma once
#include <cstdint>
#include <vector>

// The counting pass over an OBJ text: what the reading pass will need, so that every array is
// allocated once at its final size and a load too large for the machine is refused before it starts.
struct ObjMeshCount {
    int64_t ownPositions = 0;  // position lines of the mesh's group
    int64_t triangles = 0;     // at most this many: n - 2 for each face line of n corners or more
};

struct ObjCounts {
    int64_t positions = 0;
    int64_t texCoords = 0;
    int64_t normals = 0;                // counted only where normals are read
    bool colouredPositions = false;     // where colours are read: a "v" line that starts a run has one
    int64_t largestFace = 0;            // at most this many corners on one face line
    std::vector<ObjMeshCount> meshes;   // in the order the meshes end, the one at the end of the text last

    // The bytes the load is predicted to need: working arrays and the meshes' arrays with their edge
    // tables and the reader's record of each (the mesh objects themselves are MemoryPrediction's).
    uint64_t predictedBytes() const;
    // The part of it that the reading pass frees: positions and texture coordinates of the file.
    uint64_t workingBytes() const;
};

// With allTheAuthorSet the counts of a reading that also takes normals and vertex colours.
ObjCounts countObj(const char* begin, const char* end, bool allTheAuthorSet = false);
