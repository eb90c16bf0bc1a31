/*
 * Decodes each fuzzer input with a new BmpLoader and deletes the result.
 */
#include "fuzz/LoaderFuzz.h"
#include "texture/BmpLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzLoader<BmpLoader>("fuzz.bmp", data, size);
}
