// Bytes straight into the TGA loader, as the registry hands it a fresh buffer.
#include "texture/DataBuffer.h"
#include "texture/TgaLoader.h"
#include "texture/Texture.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > INT32_MAX) return 0;
    DataBuffer buffer("fuzz.tga", data, static_cast<int32_t>(size));
    TgaLoader loader;
    delete loader.load(buffer);
    return 0;
}
