#pragma once
#include "model/ModelNode.h"

class DataBuffer;

// Reads a binary 3DS file from the buffer's start: its materials, then one mesh per triangle-mesh
// object, the last object first among the root's children. Texture file names are joined to the
// directory of the buffer's name. Null when the file does not begin with a main chunk (0x4D4D), holds
// no editor chunk (0x3D3D) or is predicted to need more than the model memory limit; the buffer's
// refusal says which. A result with nothing to draw carries its reason there too. The caller owns
// the result.
Model* load3ds(DataBuffer& buffer);
