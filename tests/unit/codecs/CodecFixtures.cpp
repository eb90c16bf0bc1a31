/*
 * Gives the codec tests their input files, a one-call decode and a comparison with a reference
 * picture. A test usually decodes fixture bytes with a loader, parses the reference with readPnm
 * or wraps it with rawPicture, and hands both to showsPicture, which allows for the opposite row
 * orders. A reference that cannot be parsed becomes an empty picture, which then fails the
 * comparison by its size.
 */
#include "tests/unit/codecs/CodecFixtures.h"

#include "tests/support/TestPaths.h"
#include "texture/DataBuffer.h"
#include "texture/Texture.h"
#include "texture/TextureLoader.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

namespace codecs {

std::string fixtureBytes(const std::string& name) { return testsupport::readFile(testsupport::dataPath("codecs/" + name)); }

std::unique_ptr<Texture> decode(TextureLoader& loader, const std::string& name, const std::string& bytes) {
    // The buffer lives only for this call. The caller owns the resulting image, and a null result
    // means the loader refused the bytes.
    DataBuffer buffer(name.c_str(), bytes.data(), static_cast<int32_t>(bytes.size()));
    return std::unique_ptr<Texture>(loader.load(buffer));
}

std::string testName(const std::string& file) {
    std::string name = file;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

Picture readPnm(const std::string& bytes) {
    std::istringstream in(bytes);
    std::string magic;
    int maxValue = 0;
    Picture picture;
    in >> magic >> picture.width >> picture.height >> maxValue;
    in.get();  // the single white-space byte before the samples
    if ((magic != "P5" && magic != "P6") || maxValue != 255 || !in) return {};
    picture.channels = magic == "P5" ? 1 : 3;
    // Only one byte was skipped after the header, since a first sample may itself have the value
    // of a white-space character.
    picture.samples = bytes.substr(static_cast<size_t>(in.tellg()));
    return picture;
}

Picture rawPicture(const std::string& bytes, int width, int height, int channels) {
    return {width, height, channels, bytes};
}

testing::AssertionResult showsPicture(const Texture& image, const Picture& picture, int tolerance) {
    if (image.width != picture.width || image.height != picture.height)
        return testing::AssertionFailure() << "image " << image.width << "x" << image.height << ", picture "
                                           << picture.width << "x" << picture.height;
    size_t expected = static_cast<size_t>(picture.width) * picture.height * picture.channels;
    // Checking the byte count first keeps the index below inside samples.
    if (picture.samples.size() != expected || (picture.channels != 1 && picture.channels != image.components))
        return testing::AssertionFailure() << "picture of " << picture.samples.size() << " bytes in "
                                           << picture.channels << " channels for " << image.components
                                           << " components";
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* row = image.pixels + static_cast<size_t>(image.height - 1 - y) * image.width * image.components;
        for (int x = 0; x < image.width; ++x) {
            for (int c = 0; c < image.components; ++c) {
                size_t at = (static_cast<size_t>(y) * picture.width + x) * picture.channels +
                            (picture.channels == 1 ? 0 : c);
                // A char may be signed, so without the cast a sample of 200 could read as -56.
                int want = static_cast<uint8_t>(picture.samples[at]);
                int got = row[x * image.components + c];
                if (std::abs(want - got) > tolerance)
                    return testing::AssertionFailure() << "picture line " << y << " pixel " << x << " component " << c
                                                       << ": " << got << " instead of " << want;
            }
        }
    }
    return testing::AssertionSuccess();
}

}  // namespace codecs
