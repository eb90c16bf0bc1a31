// Bytes straight into the JPEG loader, as the registry hands it a fresh buffer.
#include "texture/DataBuffer.h"
#include "texture/JpegLoader.h"
#include "texture/Texture.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > INT32_MAX) return 0;
    DataBuffer buffer("fuzz.jpg", data, static_cast<int32_t>(size));
    JpegLoader loader;
    delete loader.load(buffer);
    return 0;
}
