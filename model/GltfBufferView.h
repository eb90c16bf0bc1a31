#pragma once
#include <tiny_gltf.h>

#include <cstddef>
#include <string>

// The bytes of buffer view `view`, checked to lie inside its buffer (the parser does not check views
// that images use, nor every one accessors use). False, with why, for a view that does not exist, names
// no buffer or reaches past it.
bool gltfBufferView(const tinygltf::Model& document, int view, const unsigned char*& bytes, size_t& length,
                    std::string& reason);
