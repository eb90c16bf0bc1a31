#pragma once
#include <cstdint>

class DataBuffer;

// An uncompressed volume: depth slices of height tight rows of width * components bytes, red first,
// in the file's order. components is 0 (and pixels null) for layouts that are not decoded.
struct DdsVolume {
    DdsVolume() = default;
    ~DdsVolume();
    DdsVolume(const DdsVolume&) = delete;
    DdsVolume& operator=(const DdsVolume&) = delete;

    int width = 0;
    int height = 0;
    int depth = 0;
    int components = 0;
    uint8_t* pixels = nullptr;
};

// Decodes a DDS volume file from the buffer's position; false, with the buffer's refusal, for a file
// that is not one, is compressed or has no depth flag, or whose size is beyond the image limits.
bool readDdsVolume(DataBuffer& buffer, DdsVolume& volume);
