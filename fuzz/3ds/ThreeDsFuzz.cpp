/*
 * Parses each fuzzer input as a 3DS model and prepares its meshes.
 */
#include "fuzz/ReaderFuzz.h"
#include "model/ThreeDsReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzReader<load3ds>("models/fuzz.3ds", data, size);
}
