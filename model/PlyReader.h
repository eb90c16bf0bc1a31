#pragma once
#include "model/ModelNode.h"

class DataBuffer;

// Reads a PLY file (ASCII, binary little- or big-endian) from the buffer's start: one mesh of the
// vertex element's positions, normals, colours and texture coordinates and the triangles of the face
// element's polygons (fanned around their first corner) and of a tristrips element. The texture a
// "comment TextureFile" names goes in the diffuse slot, relative to the buffer's file. Null, with
// the buffer's refusal saying why, when the header does not add up, the body ends early, an index
// names no vertex, the file holds no faces, or the result would need more than the model memory
// limit. The caller owns the result.
Model* loadPly(DataBuffer& buffer);
