// Bytes into the DDS volume reader, as createTexture3D hands it a fresh buffer.
#include "texture/DataBuffer.h"
#include "texture/DdsVolumeReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > INT32_MAX) return 0;
    DataBuffer buffer("fuzz.dds", data, static_cast<int32_t>(size));
    DdsVolume volume;
    readDdsVolume(buffer, volume);
    return 0;
}
