#pragma once
#include <cstddef>
#include <cstdint>

// The largest images the loaders accept, checked from the header before anything is allocated.
constexpr int64_t kMaxImageSide = 16384;
constexpr size_t kMaxImageBytes = size_t(256) << 20;

// The decoded size in bytes of width x height x depth pixels of bytesPerPixel bytes, or 0 when any of
// them is below 1, a side is above kMaxImageSide, or the product is above kMaxImageBytes.
size_t imageBytesWithinLimits(int64_t width, int64_t height, int64_t depth, int64_t bytesPerPixel);
