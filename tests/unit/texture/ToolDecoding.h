#pragma once
#include <string>

class Texture;

namespace texturetest {

// The picture as ImageMagick decodes it: 8-bit samples in the order of map ("rgb", "rgba", "gray"),
// top row first.
std::string imageMagickPixels(const std::string& file, const std::string& map);
// An image's pixel bytes.
std::string pixelsOf(const Texture& image);
// The image's rows in reverse order, so that the top row of the picture comes first.
std::string topRowFirst(const Texture& image);
// A fixture under tests/data/texture.
std::string fixture(const std::string& name);
// A buffer's bytes from a fixture file.
std::string fixtureBytes(const std::string& name);

}  // namespace texturetest
