#pragma once
#include <cstdint>
#include <vector>

// A photo-like RGBA picture made at run time (gradients, waves and a little noise), top row first.
std::vector<uint8_t> makeSyntheticPicture(int width, int height);

// The picture's colour as a baseline JPEG, written by libjpeg in memory.
std::vector<uint8_t> encodeJpeg(const std::vector<uint8_t>& rgba, int width, int height, int quality);
// The picture as an 8-bit RGBA PNG, written by libpng in memory with its default compression.
std::vector<uint8_t> encodePng(const std::vector<uint8_t>& rgba, int width, int height);
