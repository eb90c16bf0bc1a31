#pragma once
#include <cstddef>
#include <cstdint>

// The peers of the loaders: a plain libjpeg-turbo or libpng decode of an in-memory file into a
// freshly allocated RGB or RGBA buffer, top row first, freed before returning. Inputs are trusted:
// errors end the process as libjpeg and libpng do by default. Returns the bytes decoded.
size_t decodeJpegDirectly(const uint8_t* bytes, size_t count);
size_t decodePngDirectly(const uint8_t* bytes, size_t count);
