/*
 * Writes a text header followed by the raw samples, and reports success only if both the writing
 * and the closing worked.
 */
#include "tools/PamWriter.h"

#include <cstdio>

bool writePam(const char* path, int width, int height, int components, const uint8_t* rows) {
    const char* tupleType = components == 1   ? "GRAYSCALE"
                            : components == 3 ? "RGB"
                            : components == 4 ? "RGB_ALPHA"
                                              : nullptr;
    // Checked before the file is opened, so an unsupported count leaves an existing file
    // untouched.
    if (!tupleType) return false;
    FILE* out = std::fopen(path, "wb");
    if (!out) return false;
    std::fprintf(out, "P7\nWIDTH %d\nHEIGHT %d\nDEPTH %d\nMAXVAL 255\nTUPLTYPE %s\nENDHDR\n", width, height, components,
                 tupleType);
    size_t bytes = static_cast<size_t>(width) * height * components;
    bool written = std::fwrite(rows, 1, bytes, out) == bytes;
    // fclose comes first so that it runs even after a short write; it can itself fail while
    // flushing.
    return std::fclose(out) == 0 && written;
}
