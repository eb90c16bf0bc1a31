/*
 * Fuzzes PLY reading by passing each input to loadPly through fuzzReader.
 */
#include "fuzz/ReaderFuzz.h"
#include "model/PlyReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzReader<loadPly>("models/fuzz.ply", data, size);
}
