#pragma once
#include <string>

// What a glTF file holds that the reader leaves out, for orvalis-inspect: skipped primitives, unused
// extensions and images the model is drawn without. Empty for other files and for a glTF file without any.
// As text: one "skipped primitive: …", "unused extension: …" or "image left out: …" line each.
std::string gltfNotesText(const char* file);
// As JSON members to add to the model's object: ", \"skippedPrimitives\": [...], ...".
std::string gltfNotesJson(const char* file);
