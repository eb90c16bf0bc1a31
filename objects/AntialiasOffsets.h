#pragma once
#include <cstdint>

// The sample offsets, in pixels, of a supported antialiasing sample count (2, 3, 4, 8, 15, 16, 24
// or 66): one value per sample, applied along both axes at once. nullptr for any other count.
const float* antialiasOffsets(int32_t count);
