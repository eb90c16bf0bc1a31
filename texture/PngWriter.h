#pragma once
#include <cstdint>
#include <string>

// Writes an 8-bit PNG with 1 (grey), 2 (grey and alpha), 3 (RGB) or 4 (RGBA) components through
// libpng. `rows` holds `height` tight rows of width × components bytes, top row first. The file is
// written beside `path` and renamed over it once whole (platform/ReplacingFile), so an existing
// file is only ever replaced by a complete one. False for other component counts, sides of 0, or
// when the file cannot be written; then `reason`, when given, says why.
bool writePng(const char* path, int width, int height, int components, const uint8_t* rows,
              std::string* reason = nullptr);
