#pragma once
#include <cstddef>
#include <cstdint>

// Decodes one level of S3TC blocks (formats 0x83F0 to 0x83F3) of width x height pixels into tight
// rows of components (3 or 4) bytes, red first, in the blocks' row order.
void decodeDxtLevel(int format, int width, int height, const uint8_t* blocks, int components, uint8_t* out);
