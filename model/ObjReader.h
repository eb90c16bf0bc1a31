#pragma once
#include "model/ModelNode.h"

class DataBuffer;

// Reads a Wavefront OBJ text from the buffer's position to its end: positions, texture coordinates,
// faces and the materials of its mtllib libraries (opened relative to the buffer's file); one mesh
// per group and run of one material, the last first among the root's children. An empty or missing
// file gives a root without children (and the refusal reason "OBJ with no faces"); a file predicted
// to need more memory than a model may take, with its libraries, gives null (reason
// kModelTooLargeReason), as does a library that changed while it was read (kFileChangedReason).
// The caller owns the result.
Model* loadObj(DataBuffer& buffer);

// loadObj for a model the user names: also the "vn" normals its faces name (Mesh::fileNormals when
// every corner has one) and the colours of "v" lines with six or seven numbers (Mesh::fileColours).
Model* loadObjAsAuthored(DataBuffer& buffer);
