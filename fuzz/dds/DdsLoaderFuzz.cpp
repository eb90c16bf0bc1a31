/*
 * Decodes each fuzzer input with a new DdsLoader and deletes the result.
 */
#include "fuzz/LoaderFuzz.h"
#include "texture/DdsLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzLoader<DdsLoader>("fuzz.dds", data, size);
}
