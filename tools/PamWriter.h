#pragma once
#include <cstdint>

// Writes a PAM (P7) file of 8-bit samples with 1 (GRAYSCALE), 3 (RGB) or 4 (RGB_ALPHA) components,
// taking the rows in the order given; false for other component counts or when the file cannot be
// written.
bool writePam(const char* path, int width, int height, int components, const uint8_t* rows);
