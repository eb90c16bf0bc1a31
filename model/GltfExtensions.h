#pragma once
#include <tiny_gltf.h>

#include <string>
#include <vector>

// The glTF extensions this reader implements: KHR_mesh_quantization, KHR_texture_transform and
// KHR_materials_pbrSpecularGlossiness.
bool gltfExtensionImplemented(const std::string& name);

// The first extension the document requires and the reader does not implement, or empty.
std::string gltfMissingRequiredExtension(const tinygltf::Model& document);

// The extensions the document uses that the reader does not implement (and so leaves unread).
std::vector<std::string> gltfUnusedExtensions(const tinygltf::Model& document);
