#pragma once
#include <tiny_gltf.h>

#include <memory>
#include <string>
#include <vector>

class MemoryPrediction;
class Texture;

// A glTF document's images, decoded while the parser reads the document (before any GL context exists) by
// the project's PNG and JPEG loaders; the textures are made from them later.
struct GltfImageStore {
    // The document being parsed: its buffers and buffer views are complete before its images are read.
    const tinygltf::Model* document = nullptr;
    MemoryPrediction* prediction = nullptr;
    std::vector<std::shared_ptr<Texture>> decoded;  // by image index; null for an image not decoded
    std::vector<std::string> failures;              // why an image was not decoded (the model is drawn without)
};

// tinygltf's image-loading callback; user is the GltfImageStore. The loader is chosen by the image's
// mimeType, else by its URI's extension. An image that is neither PNG nor JPEG, or that its loader
// refuses, is noted and left out (true). False, failing the parse, for a buffer view outside its buffer
// and for an image above the model memory limit.
bool loadGltfImage(tinygltf::Image* image, int index, std::string* err, std::string* warn, int, int,
                   const unsigned char* bytes, int size, void* user);
