#pragma once
#include "model/ModelNode.h"

class DataBuffer;

// Reads an ASE text from the buffer's position: the slot-0 bitmaps of numbered materials (the one of a
// "*MAP_DIFFUSE" block also in slot 4, found beside the file), their ambient, diffuse, specular
// colours, shine and transparency, and one link per geometry object (the last first among the root's
// children), closed at each "*GEOMOBJECT" that follows a non-empty object and at the end of the text.
// Null when a keyword's numbers do not read or name an entry outside its array, or when the text is
// predicted to need more than the model memory limit; the buffer's refusal says why (for a keyword,
// with its line). A result with nothing to draw carries its reason there too. The caller owns the
// result.
Model* loadAse(DataBuffer& buffer);
