#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

class Texture;
class TextureLoader;

namespace codecs {

// The bytes of a file under tests/data/codecs.
std::string fixtureBytes(const std::string& name);

// Decodes bytes through the loader from an in-memory buffer carrying the given name.
std::unique_ptr<Texture> decode(TextureLoader& loader, const std::string& name, const std::string& bytes);

// A test name made of a file name: every character but letters and digits becomes '_'.
std::string testName(const std::string& file);

// A picture as a tool decoded it: top row first, channels bytes per pixel.
struct Picture {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::string samples;
};

// A binary PGM or PPM with maxval 255.
Picture readPnm(const std::string& bytes);
// Raw 8-bit samples of a known size.
Picture rawPicture(const std::string& bytes, int width, int height, int channels);

// Whether the image (bottom row first) shows the picture (top row first) within tolerance per
// sample; a one-channel picture is compared with every component.
testing::AssertionResult showsPicture(const Texture& image, const Picture& picture, int tolerance);

}  // namespace codecs
