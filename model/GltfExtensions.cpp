/*
 * Checks extension names against one fixed list, on which both the refusal of a document and the
 * report of unread extensions rest.
 */
#include "model/GltfExtensions.h"

namespace {

// A name added here is no longer refused or reported, so it belongs here once its data is really
// read.
const char* const kImplemented[] = {"KHR_mesh_quantization", "KHR_texture_transform",
                                    "KHR_materials_pbrSpecularGlossiness"};

}  // namespace

bool gltfExtensionImplemented(const std::string& name) {
    for (const char* implemented : kImplemented)
        if (name == implemented) return true;
    return false;
}

std::string gltfMissingRequiredExtension(const tinygltf::Model& document) {
    for (const std::string& name : document.extensionsRequired)
        if (!gltfExtensionImplemented(name)) return name;
    return std::string();
}

std::vector<std::string> gltfUnusedExtensions(const tinygltf::Model& document) {
    std::vector<std::string> unused;
    for (const std::string& name : document.extensionsUsed)
        if (!gltfExtensionImplemented(name)) unused.push_back(name);
    return unused;
}
