#pragma once
#include "model/ModelNode.h"

class DataBuffer;

// Reads a glTF 2.0 document, as JSON (.gltf, with its buffers and images beside it or in data: URIs)
// or binary (.glb): every triangle primitive that the scene's nodes draw becomes one mesh among the root's
// children, linked with its node's matrix composed down the node tree (a mesh two nodes draw is read
// twice). Points and lines, skins, morph targets and animations are left out: meshes in their rest pose.
// Null, with the buffer's refusal saying why, when the document does not parse, requires an extension
// the reader does not implement, has an accessor, view or index outside its data, or is predicted above
// the model memory limit. The caller owns the result.
Model* loadGltf(DataBuffer& buffer);
Model* loadGlb(DataBuffer& buffer);
