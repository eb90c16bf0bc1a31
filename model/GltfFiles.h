#pragma once
#include <tiny_gltf.h>

#include <string>

class MemoryPrediction;

// The glTF parser's file access (external buffers and images) through the platform layer: regular files
// only, '\' and case as every other file, only beside the model (the parser's second guess, the working
// folder, is never taken) and each file added to the load's memory prediction before it is read.
struct GltfFileAccess {
    std::string folder;  // the model's folder with '/' separators and no trailing one; "." for none
    MemoryPrediction* prediction = nullptr;
};

// The model's folder as GltfFileAccess::folder wants it, from the model's file name.
std::string gltfFolderOf(const std::string& modelFileName);

// Callbacks for tinygltf::TinyGLTF::SetFsCallbacks; access must outlive the parse. Nothing is written.
tinygltf::FsCallbacks gltfFileCallbacks(GltfFileAccess& access);
