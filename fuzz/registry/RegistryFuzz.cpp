// From bytes to a Texture through the registry: the first byte picks the file's extension (and so the
// loader, by the registry's own table), the rest is the file.
#include "texture/Texture.h"
#include "texture/TextureRegistry.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

const char* const kExtensions[] = {"bmp", "dds", "jpg", "jpeg", "png", "tga", "BMP", "Tga", "xyz"};

const std::string& scratchFolder() {
    static const std::string folder = [] {
        char pattern[] = "/tmp/orvalis-fuzz-registry-XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made ? made : "/tmp");
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string file =
        scratchFolder() + "/input." + kExtensions[data[0] % (sizeof kExtensions / sizeof kExtensions[0])];
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return 0;
    std::fwrite(data + 1, 1, size - 1, out);
    std::fclose(out);
    delete loadImage(file.c_str());
    unlink(file.c_str());
    return 0;
}
