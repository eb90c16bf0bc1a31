/*
 * These helpers give the texture tests their expected and actual pixels as plain byte strings: one
 * side runs ImageMagick on a fixture file, the other copies the rows out of a decoded image.
 */
#include "tests/unit/texture/ToolDecoding.h"

#include "tests/support/TestPaths.h"
#include "texture/Texture.h"

#include <cstdio>

namespace texturetest {

std::string imageMagickPixels(const std::string& file, const std::string& map) {
    // -auto-orient: ImageMagick keeps a TGA's stored row order and only records its origin.
    std::string command = "/usr/bin/convert '" + file + "' -auto-orient -depth 8 " + map + ":-";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    std::string bytes;
    char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) bytes.append(chunk, got);
    pclose(pipe);
    return bytes;
}

std::string pixelsOf(const Texture& image) {
    // The length is passed because pixel bytes may be zero; the cast makes the whole product
    // size_t.
    return std::string(reinterpret_cast<const char*>(image.pixels),
                       static_cast<size_t>(image.width) * image.height * image.components);
}

std::string topRowFirst(const Texture& image) {
    const size_t rowBytes = static_cast<size_t>(image.width) * image.components;
    std::string flipped;
    // The row is signed so that the loop can end at -1. For 13 x 7 pixels of 3 bytes, copying
    // starts at 6 * 39 = 234.
    for (int row = image.height - 1; row >= 0; --row)
        flipped.append(reinterpret_cast<const char*>(image.pixels) + row * rowBytes, rowBytes);
    return flipped;
}

std::string fixture(const std::string& name) { return testsupport::dataPath("texture/" + name); }

std::string fixtureBytes(const std::string& name) { return testsupport::readFile(fixture(name)); }

}  // namespace texturetest
