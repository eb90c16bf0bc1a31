#include "fuzz/ReaderFuzz.h"
#include "model/ObjReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzReader<loadObj>("models/fuzz.obj", data, size);
}
