#pragma once
#include <string>
#include <vector>

// What a glTF file holds that the reader leaves out, for the inspector.
struct GltfNotes {
    std::vector<std::string> skippedPrimitives;  // "mesh 0 primitive 1: lines", for primitives the scene draws
    std::vector<std::string> unusedExtensions;   // used by the file, not implemented by the reader
    std::vector<std::string> imageFailures;      // images the model is drawn without, and why
};

// Parses the file (.gltf or .glb by its extension, in any case) as the reader does and collects its notes.
// False when the document does not parse (the reader then refuses the file with its reason).
bool readGltfNotes(const std::string& fileName, GltfNotes& notes);
