/*
 * Decides whether a decoded size is acceptable and words the refusals. The size check and its
 * message share the same limits, so loaders call imageLimitRefusal with the arguments that gave 0.
 */
#include "texture/ImageLimits.h"

namespace {

std::string sides(int64_t width, int64_t height, int64_t depth) {
    std::string text = std::to_string(width) + " × " + std::to_string(height);
    return depth == 1 ? text : text + " × " + std::to_string(depth);
}

}  // namespace

size_t imageBytesWithinLimits(int64_t width, int64_t height, int64_t depth, int64_t bytesPerPixel) {
    if (width < 1 || height < 1 || depth < 1 || bytesPerPixel < 1) return 0;
    if (width > kMaxImageSide || height > kMaxImageSide || depth > kMaxImageSide) return 0;
    uint64_t bytes = 0;
    // The product is tested at every step, so a wrapped value cannot pass as small. 16384 x 16384
    // at 1 byte is exactly 256 MiB and accepted; at 3 bytes it is refused.
    if (__builtin_mul_overflow(static_cast<uint64_t>(width), static_cast<uint64_t>(height), &bytes) ||
        __builtin_mul_overflow(bytes, static_cast<uint64_t>(depth), &bytes) ||
        __builtin_mul_overflow(bytes, static_cast<uint64_t>(bytesPerPixel), &bytes) || bytes > kMaxImageBytes)
        return 0;
    return static_cast<size_t>(bytes);
}

std::string imageLimitRefusal(int64_t width, int64_t height, int64_t depth, int64_t bytesPerPixel) {
    if (imageBytesWithinLimits(width, height, depth, bytesPerPixel) != 0) return {};
    const char* kind = depth == 1 ? "image of " : "volume of ";
    // Comes before the side limit, so 0 x 20000 is reported as empty. A depth of 0 counts as a
    // volume.
    if (width < 1 || height < 1 || depth < 1) return std::string("empty ") + kind + sides(width, height, depth);
    if (width > kMaxImageSide || height > kMaxImageSide || depth > kMaxImageSide)
        return kind + sides(width, height, depth) + " (sides up to 16 384)";
    // Sides within the limit: the product fits in 64 bits.
    const uint64_t bytes = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) *
                           static_cast<uint64_t>(depth) * static_cast<uint64_t>(bytesPerPixel);
    // Rounds up so that a size just over the limit never reads as 256: 9460 x 9460 x 3 is
    // 268474800 bytes, reported as 257 MiB.
    const uint64_t mebibytes = (bytes + (uint64_t(1) << 20) - 1) >> 20;
    return "needs " + std::to_string(mebibytes) + " MiB decoded (up to 256 MiB)";
}

std::string truncatedRefusal(const char* what, int64_t needed, int64_t left) {
    return std::string("truncated (") + what + " " + std::to_string(needed) + " bytes, " + std::to_string(left) +
           (left == 1 ? " is left)" : " are left)");
}
