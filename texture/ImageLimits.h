#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The largest images the loaders accept, checked from the header before anything is allocated.
constexpr int64_t kMaxImageSide = 16384;
constexpr size_t kMaxImageBytes = size_t(256) << 20;

// The decoded size in bytes of width x height x depth pixels of bytesPerPixel bytes, or 0 when any of
// them is below 1, a side is above kMaxImageSide, or the product is above kMaxImageBytes.
size_t imageBytesWithinLimits(int64_t width, int64_t height, int64_t depth, int64_t bytesPerPixel);

// Why imageBytesWithinLimits gives 0 for these sizes, as a loader's refusal: "image of W × H (sides
// up to 16 384)", "needs N MiB decoded (up to 256 MiB)" and the like. Empty when they are within.
std::string imageLimitRefusal(int64_t width, int64_t height, int64_t depth, int64_t bytesPerPixel);

// "truncated (<what> N bytes, M are left)", for example with what = "the pixels need".
std::string truncatedRefusal(const char* what, int64_t needed, int64_t left);
