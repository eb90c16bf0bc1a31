#pragma once
#include "model/ModelNode.h"

class DataBuffer;

// Reads an STL file from the buffer's start, binary or ASCII: one mesh per solid, the last first
// among the root's children. Corners whose positions have the same bits (-0 as +0) become one
// vertex, so that the edge table links the faces; each face keeps its facet's normal, or the one its
// winding gives where the file leaves it zero. Null, with the buffer's refusal saying why, for a
// binary file shorter than its count says, an ASCII text that does not follow the format, a
// position that is not a number, a file without facets, or a result above the model memory limit.
// The caller owns the result.
Model* loadStl(DataBuffer& buffer);
