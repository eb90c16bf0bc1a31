#pragma once
#include "model/ModelNode.h"

class DataBuffer;

// Reads a Wavefront OBJ text from the buffer's position: positions, texture coordinates and faces;
// one mesh per group, the last group first among the root's children. Never null: an empty or
// missing file gives a root without children. The caller owns the result.
Model* loadObj(DataBuffer& buffer);
