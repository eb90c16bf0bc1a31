// Headers that declare images the loaders must refuse before allocating anything for them.
#include "tests/unit/codecs/CodecFixtures.h"
#include "texture/JpegLoader.h"
#include "texture/PngLoader.h"
#include "texture/Texture.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <memory>
#include <string>

// Under AddressSanitizer any single allocation above 300 MiB ends the test binary loudly: the
// loaders cap a decoded image, and libjpeg's working memory, at 256 MiB.
extern "C" const char* __asan_default_options() { return "max_allocation_size_mb=300"; }

namespace {

using codecs::fixtureBytes;

void putBigEndian(std::string& bytes, size_t at, uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes[at + i] = static_cast<char>(value >> (8 * (count - 1 - i)));
}

// Walks the marker segments up to the frame header and rewrites its height and width.
std::string jpegDeclaring(const std::string& file, uint32_t width, uint32_t height) {
    std::string bytes = fixtureBytes(file);
    size_t at = 2;
    while (at + 9 <= bytes.size()) {
        uint8_t marker = static_cast<uint8_t>(bytes[at + 1]);
        if (marker >= 0xC0 && marker <= 0xC2) {
            putBigEndian(bytes, at + 5, height, 2);
            putBigEndian(bytes, at + 7, width, 2);
            return bytes;
        }
        at += 2 + ((static_cast<uint8_t>(bytes[at + 2]) << 8) | static_cast<uint8_t>(bytes[at + 3]));
    }
    ADD_FAILURE() << file << " has no frame header";
    return bytes;
}

// Rewrites the header chunk's width and height, and its checksum so libpng accepts the chunk.
std::string pngDeclaring(const std::string& file, uint32_t width, uint32_t height) {
    std::string bytes = fixtureBytes(file);
    putBigEndian(bytes, 16, width, 4);
    putBigEndian(bytes, 20, height, 4);
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + 12), 17);
    putBigEndian(bytes, 29, static_cast<uint32_t>(crc), 4);
    return bytes;
}

struct DeclaredSize {
    const char* label;
    bool png;
    const char* file;
    uint32_t width;
    uint32_t height;
    bool loads;
    const char* message;  // a library's message on standard error; empty when nothing may be printed
};

class DeclaredSizes : public testing::TestWithParam<DeclaredSize> {};

TEST_P(DeclaredSizes, AreRefusedBeyondTheLimits) {
    const DeclaredSize& row = GetParam();
    JpegLoader jpeg;
    PngLoader png;
    std::string bytes = row.png ? pngDeclaring(row.file, row.width, row.height)
                                : jpegDeclaring(row.file, row.width, row.height);
    testing::internal::CaptureStderr();
    std::unique_ptr<Texture> image =
        row.png ? codecs::decode(png, row.file, bytes) : codecs::decode(jpeg, row.file, bytes);
    std::string printed = testing::internal::GetCapturedStderr();
    if (row.loads) {
        ASSERT_TRUE(image) << printed;
        EXPECT_EQ(image->width, static_cast<int>(row.width));
        EXPECT_EQ(image->height, static_cast<int>(row.height));
        return;
    }
    EXPECT_FALSE(image);
    if (*row.message)
        EXPECT_NE(printed.find(row.message), std::string::npos) << printed;
    else
        EXPECT_EQ(printed, "");
}

INSTANTIATE_TEST_SUITE_P(
    Headers, DeclaredSizes,
    testing::Values(
        DeclaredSize{"JpegWithinLimits", false, "baseline.jpg", 300, 200, true, ""},
        DeclaredSize{"JpegHuge", false, "baseline.jpg", 20000, 20000, false, ""},
        DeclaredSize{"JpegLargestLibjpegTakes", false, "baseline.jpg", 65500, 65500, false, ""},
        DeclaredSize{"JpegSideOverLimit", false, "baseline.jpg", 16385, 8, false, ""},
        DeclaredSize{"JpegBytesOverLimit", false, "baseline.jpg", 10000, 10000, false, ""},
        DeclaredSize{"JpegZeroWidth", false, "baseline.jpg", 0, 47, false, "Empty JPEG image"},
        DeclaredSize{"ProgressiveWithinLimits", false, "progressive-444.jpg", 1000, 1000, true, ""},
        // 243 MB of pixels fit, but 486 MB of whole-image coefficients exceed libjpeg's cap.
        DeclaredSize{"ProgressiveCoefficientsOverLimit", false, "progressive-444.jpg", 9000, 9000, false,
                     "Backing store not supported"},
        DeclaredSize{"PngHuge", true, "rgba-8.png", 20000, 20000, false, ""},
        DeclaredSize{"PngLargestSides", true, "rgba-8.png", 65535, 65535, false, ""},
        DeclaredSize{"PngSideOverLimit", true, "rgb-8.png", 16385, 1, false, ""},
        DeclaredSize{"PngBytesOverLimit", true, "rgba-8.png", 8192, 8193, false, ""},
        // The image fits in one component, the file's rows of grey and alpha do not.
        DeclaredSize{"PngGreyAlphaRowsOverLimit", true, "grey-alpha-8.png", 16384, 12000, false, ""},
        DeclaredSize{"PngZeroWidth", true, "rgb-8.png", 0, 23, false, "Image width is zero"}),
    [](const testing::TestParamInfo<DeclaredSize>& info) { return std::string(info.param.label); });

}  // namespace
