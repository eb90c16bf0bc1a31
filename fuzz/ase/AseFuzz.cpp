/*
 * Parses each fuzzer input as an ASE model and prepares its meshes.
 */
#include "fuzz/ReaderFuzz.h"
#include "model/AseReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzReader<loadAse>("models/fuzz.ase", data, size);
}
