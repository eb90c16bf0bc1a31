/*
 * Fuzzes STL reading by passing each input to loadStl through fuzzReader.
 */
#include "fuzz/ReaderFuzz.h"
#include "model/StlReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzReader<loadStl>("models/fuzz.stl", data, size);
}
