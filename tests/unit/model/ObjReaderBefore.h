#pragma once
#include "model/ModelNode.h"

class DataBuffer;

namespace testsupport {

// The OBJ reader as it was before it was rewritten for speed: one line at a time through the general
// number scanner, arrays grown as faces come. Kept as the reference the fast reader must equal on
// every text without mtllib or usemtl lines.
Model* loadObjAsBefore(DataBuffer& buffer);

}  // namespace testsupport
