/*
 * Fuzzes PNG decoding by passing each input to PngLoader through fuzzLoader.
 */
#include "fuzz/LoaderFuzz.h"
#include "texture/PngLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzLoader<PngLoader>("fuzz.png", data, size);
}
