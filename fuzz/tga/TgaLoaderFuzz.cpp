/*
 * Fuzzes TGA decoding by passing each input to TgaLoader through fuzzLoader.
 */
#include "fuzz/LoaderFuzz.h"
#include "texture/TgaLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzLoader<TgaLoader>("fuzz.tga", data, size);
}
