#include "texture/ImageLimits.h"

size_t imageBytesWithinLimits(int64_t width, int64_t height, int64_t depth, int64_t bytesPerPixel) {
    if (width < 1 || height < 1 || depth < 1 || bytesPerPixel < 1) return 0;
    if (width > kMaxImageSide || height > kMaxImageSide || depth > kMaxImageSide) return 0;
    uint64_t bytes = 0;
    if (__builtin_mul_overflow(static_cast<uint64_t>(width), static_cast<uint64_t>(height), &bytes) ||
        __builtin_mul_overflow(bytes, static_cast<uint64_t>(depth), &bytes) ||
        __builtin_mul_overflow(bytes, static_cast<uint64_t>(bytesPerPixel), &bytes) || bytes > kMaxImageBytes)
        return 0;
    return static_cast<size_t>(bytes);
}
