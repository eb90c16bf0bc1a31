/*
 * Decodes each fuzzer input with a new JpegLoader and deletes the result.
 */
#include "fuzz/LoaderFuzz.h"
#include "texture/JpegLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzLoader<JpegLoader>("fuzz.jpg", data, size);
}
