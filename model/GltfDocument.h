#pragma once
#include "model/GltfImages.h"

#include <tiny_gltf.h>

#include <string>

class DataBuffer;
class MemoryPrediction;

// A parsed glTF document with its buffers read and its images decoded.
struct GltfDocument {
    tinygltf::Model model;
    GltfImageStore images;
};

// Parses the buffer as glTF JSON (binary false) or GLB (true): the file's size and a GLB's chunk lengths
// are checked and predicted first, external files are read beside the buffer's file through the platform
// layer, images through the project's loaders. False with the reason when the sizes do not add up, the
// parser rejects the document (its message), the document requires an extension the reader does not
// implement (named), or the prediction passes the model memory limit.
bool parseGltfDocument(DataBuffer& buffer, bool binary, MemoryPrediction& prediction, GltfDocument& document,
                       std::string& reason);
