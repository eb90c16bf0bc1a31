#pragma once
#include <cstdint>

// Writes an 8-bit PNG with 1 (grey), 2 (grey and alpha), 3 (RGB) or 4 (RGBA) components through
// libpng. `rows` holds `height` tight rows of width × components bytes, top row first. False for
// other component counts, sides of 0, or when the file cannot be written (a partial file is removed).
bool writePng(const char* path, int width, int height, int components, const uint8_t* rows);
