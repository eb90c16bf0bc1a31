// Bytes as one mtllib library, read as an OBJ's materials read it; then the names a library of the
// seeds defines are looked up.
#include "model/MemoryPrediction.h"
#include "model/ObjMaterials.h"
#include "texture/DataBuffer.h"

#include <climits>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > INT32_MAX) return 0;
    MemoryPrediction prediction;
    ObjMaterials materials("models/", prediction);
    DataBuffer library("models/fuzz.mtl", data, static_cast<int32_t>(size));
    materials.readLibrary(library);
    for (const char* name : {"a", "red", ""}) materials.find(name);
    return 0;
}
