#pragma once
#include <cstddef>
#include <string>

// The deepest nesting of arrays and objects a glTF document may have: the parser turns nested values
// into its own by recursion, so a document of a million brackets would overflow the stack.
constexpr int kGltfJsonDepthLimit = 256;

// True when the JSON text's arrays and objects nest at most kGltfJsonDepthLimit deep (brackets inside
// strings are not counted); otherwise false with the reason.
bool gltfJsonDepthWithin(const char* text, size_t length, std::string& reason);
