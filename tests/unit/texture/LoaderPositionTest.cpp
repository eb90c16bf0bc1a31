// Loaders read the file from the buffer's current position: bytes before it change nothing.
#include "tests/support/TestPaths.h"
#include "tests/unit/texture/TextureFiles.h"
#include "texture/DataBuffer.h"
#include "texture/DdsVolumeReader.h"
#include "texture/Texture.h"
#include "texture/TextureLoader.h"
#include "texture/TextureRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// 13 bytes long, so an offset wrongly counted from the start of the buffer would miss its target
// by 13 bytes.
const std::string kBefore = "leading bytes";

// Every pixel byte, all levels of a compressed image included.
std::string allBytes(const Texture& image) {
    size_t count = static_cast<size_t>(image.width) * image.height * image.components;
    if (image.compressed) {
        count = 0;
        // Levels lie one after another in pixels, each side halving but never falling below 1. A
        // 64 x 32 DXT5 image with 4 levels adds 64 x 32, 32 x 16, 16 x 8 and 8 x 4: 2048 + 512 +
        // 128 + 32 = 2720 bytes.
        for (int level = 0, w = image.width, h = image.height; level < image.levels; ++level) {
            count += compressedLevelSize(image.format, w, h);
            w = w > 1 ? w / 2 : 1;
            h = h > 1 ? h / 2 : 1;
        }
    }
    return std::string(reinterpret_cast<const char*>(image.pixels), count);
}

// The extension in name picks the loader, so it must be one that the registry knows: the result of
// loaderFor is used unchecked.
std::unique_ptr<Texture> loadAt(const std::string& name, const std::string& file, int32_t start) {
    DataBuffer buffer(name.c_str(), file.data(), static_cast<int32_t>(file.size()));
    buffer.seek(start);
    return std::unique_ptr<Texture>(loaderFor(name.c_str())->load(buffer));
}

class LoaderStart : public testing::TestWithParam<const char*> {};

// The load from position 0 serves as the reference, so the test needs no expected sizes or pixels
// of its own.
TEST_P(LoaderStart, IsTheBuffersPosition) {
    const std::string name = GetParam();
    const std::string file = testsupport::readFile(testsupport::dataPath(name));
    ASSERT_FALSE(file.empty());
    std::unique_ptr<Texture> alone = loadAt(name, file, 0);
    // The joined string is a temporary that lives until the end of this statement, which covers
    // the whole load.
    std::unique_ptr<Texture> after = loadAt(name, kBefore + file, static_cast<int32_t>(kBefore.size()));
    ASSERT_NE(alone, nullptr);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->width, alone->width);
    EXPECT_EQ(after->height, alone->height);
    EXPECT_EQ(after->components, alone->components);
    EXPECT_EQ(after->levels, alone->levels);
    EXPECT_EQ(allBytes(*after), allBytes(*alone));
}

// Files whose offsets count from the start: the BMP pixel offset, the TGA identification field and
// map, the DDS header.
INSTANTIATE_TEST_SUITE_P(Files, LoaderStart,
                         testing::Values("texture/bmp/rgb24.bmp", "texture/bmp/v5-rle8.bmp",
                                         "texture/bmp/v4-argb4444.bmp", "texture/tga/mapped8-netpbm.tga",
                                         "texture/tga/rgb24-rle.tga", "texture/dds/bgr24.dds",
                                         "texture/dds/dxt5-mips.dds", "codecs/baseline.jpg", "codecs/rgba-8.png"));

TEST(LoaderStart, OfTheVolumeReaderIsTheBuffersPosition) {
    // One slice of 2 x 1 texels at 24 bits: six colour bytes and two of padding. The explicit
    // length 8 keeps the zero bytes, at which a plain literal would end. The reader swaps blue and
    // red, so 1 2 3 comes out as 3 2 1.
    const std::string file = texturetest::ddsFile(2, 1, 0x40, "\0\0\0\0", 24, {}, std::string("\1\2\3\4\5\6\0\0", 8),
                                                  0, 0x801007, 1);
    DataBuffer buffer("volume.dds", (kBefore + file).data(), static_cast<int32_t>(kBefore.size() + file.size()));
    buffer.seek(static_cast<int32_t>(kBefore.size()));
    DdsVolume volume;
    ASSERT_TRUE(readDdsVolume(buffer, volume));
    ASSERT_EQ(volume.components, 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(volume.pixels), 6), std::string("\3\2\1\6\5\4", 6));
}

}  // namespace
