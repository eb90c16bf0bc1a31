#include "fuzz/ReaderFuzz.h"
#include "model/ObjReader.h"

// Both readings: the scene's, and that of a model the user names (normals and vertex colours too).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzReader<loadObj>("models/fuzz.obj", data, size);
    return fuzzReader<loadObjAsAuthored>("models/fuzz.obj", data, size);
}
