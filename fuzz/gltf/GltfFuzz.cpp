#include "fuzz/ReaderFuzz.h"
#include "model/GltfReader.h"

#include <cstring>

// One corpus for both forms: bytes that begin with the GLB magic go to the binary reader (the viewer
// chooses by extension). The folder does not exist, so URIs to external files are never opened.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size >= 4 && std::memcmp(data, "glTF", 4) == 0)
        return fuzzReader<loadGlb>("no-such-folder/fuzz.glb", data, size);
    return fuzzReader<loadGltf>("no-such-folder/fuzz.gltf", data, size);
}
