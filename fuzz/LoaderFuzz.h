#pragma once
// Bytes straight into one image loader, as the registry hands it a fresh buffer.
#include "texture/DataBuffer.h"
#include "texture/Texture.h"

#include <cstddef>
#include <cstdint>

template <typename Loader>
int fuzzLoader(const char* name, const uint8_t* data, size_t size) {
    if (size > INT32_MAX) return 0;
    DataBuffer buffer(name, data, static_cast<int32_t>(size));
    Loader loader;
    delete loader.load(buffer);
    return 0;
}
