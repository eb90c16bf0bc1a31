/*
 * Tests the JPEG loader against reference pictures and against libjpeg's own messages. Good files,
 * truncated ones included, must match their reference sample for sample, while refused data must
 * give no image and print the expected text on standard error. Further tests cover the row order,
 * a buffer read from its middle, the limit on scans and the refusal as seen through the texture
 * registry. Tests that expect messages capture standard error around the decode and end the
 * capture before they check anything.
 */
#include "tests/support/TestPaths.h"
#include "tests/unit/codecs/CodecFixtures.h"
#include "texture/DataBuffer.h"
#include "texture/JpegLoader.h"
#include "texture/Texture.h"
#include "texture/TextureRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace {

using codecs::decode;
using codecs::fixtureBytes;

struct JpegCase {
    const char* file;
    const char* reference;  // djpeg's decode of the same file
    int width;
    int height;
};

class JpegDecodes : public testing::TestWithParam<JpegCase> {};

// The tolerance is 0, so every sample must be equal. The greyscale file must also come out in
// three components; its one-channel reference is compared with each of them.
TEST_P(JpegDecodes, AsDjpegDoesBottomRowFirstInThreeComponents) {
    const JpegCase& row = GetParam();
    JpegLoader loader;
    std::unique_ptr<Texture> image = decode(loader, row.file, fixtureBytes(row.file));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, row.width);
    EXPECT_EQ(image->height, row.height);
    EXPECT_EQ(image->components, 3);
    EXPECT_EQ(image->format, GL_RGB);
    EXPECT_TRUE(codecs::showsPicture(*image, codecs::readPnm(fixtureBytes(row.reference)), 0));
}

// The truncated files end at the end-of-image marker the loader supplies; djpeg's file source does
// the same, so even their made-up lines agree.
INSTANTIATE_TEST_SUITE_P(Fixtures, JpegDecodes,
                         testing::Values(JpegCase{"baseline.jpg", "baseline.ppm", 61, 47},
                                         JpegCase{"progressive.jpg", "progressive.ppm", 61, 47},
                                         JpegCase{"progressive-444.jpg", "progressive-444.ppm", 61, 47},
                                         JpegCase{"greyscale.jpg", "greyscale.pgm", 61, 47},
                                         JpegCase{"sampling-444.jpg", "sampling-444.ppm", 61, 47},
                                         JpegCase{"restart-markers.jpg", "restart-markers.ppm", 61, 47},
                                         JpegCase{"two-by-three.jpg", "two-by-three.ppm", 2, 3},
                                         JpegCase{"with-comment.jpg", "with-comment.ppm", 61, 47},
                                         JpegCase{"truncated.jpg", "truncated.ppm", 61, 47},
                                         JpegCase{"truncated-progressive.jpg", "truncated-progressive.ppm", 61, 47}),
                         [](const testing::TestParamInfo<JpegCase>& info) { return codecs::testName(info.param.file); });

// The picture has a white top line above two black ones. A row is 2 pixels of 3 bytes, so the top
// line must fill bytes 12 to 17, the last in memory. The bounds leave a margin of 5 because JPEG
// is lossy.
TEST(JpegLoader, TopLineOfTwoByThreeLandsInRowTwo) {
    JpegLoader loader;
    std::unique_ptr<Texture> image = decode(loader, "two-by-three.jpg", fixtureBytes("two-by-three.jpg"));
    ASSERT_TRUE(image);
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 6; ++i) {
            int value = image->pixels[row * 6 + i];
            if (row == 2)
                EXPECT_GE(value, 250) << "row " << row;
            else
                EXPECT_LE(value, 5) << "row " << row;
        }
}

TEST(JpegLoader, DecodesFromTheBufferPosition) {
    // Five bytes of junk stand before the image, matching the seek to 5. A loader that started at
    // the beginning of the buffer would meet them instead of a JPEG marker.
    std::string bytes = "junk!" + fixtureBytes("baseline.jpg");
    DataBuffer buffer("baseline.jpg", bytes.data(), static_cast<int32_t>(bytes.size()));
    buffer.seek(5);
    JpegLoader loader;
    std::unique_ptr<Texture> image(loader.load(buffer));
    ASSERT_TRUE(image);
    EXPECT_TRUE(codecs::showsPicture(*image, codecs::readPnm(fixtureBytes("baseline.ppm")), 0));
}

struct RefusedJpeg {
    const char* label;
    // Held as a string with a length, since JPEG data may contain zero bytes.
    std::string bytes;
    const char* message;  // libjpeg's, on standard error
};

// Makes googletest print the label instead of the raw bytes of the case.
void PrintTo(const RefusedJpeg& row, std::ostream* out) { *out << row.label; }

class JpegRefuses : public testing::TestWithParam<RefusedJpeg> {};

// A refusal must come back as a null image, with the reason on standard error.
TEST_P(JpegRefuses, WithLibjpegsMessage) {
    JpegLoader loader;
    testing::internal::CaptureStderr();
    std::unique_ptr<Texture> image = decode(loader, "refused.jpg", GetParam().bytes);
    std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(image);
    EXPECT_NE(printed.find(GetParam().message), std::string::npos) << printed;
}

// The empty case reports 0xff 0xd9 because the loader supplies an end-of-image marker when the
// bytes run out. In the last case the comment declares a length of 0x7FFF, or 32767, but only
// three bytes follow. Its literal is split before "abc" because those letters are hex digits and
// would otherwise join the escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, JpegRefuses,
    testing::Values(RefusedJpeg{"Cmyk", fixtureBytes("cmyk.jpg"), "Unsupported color conversion request"},
                    RefusedJpeg{"PngData", fixtureBytes("png-data.jpg"), "Not a JPEG file: starts with 0x89 0x50"},
                    RefusedJpeg{"Empty", "", "Not a JPEG file: starts with 0xff 0xd9"},
                    RefusedJpeg{"NoImage", std::string("\xFF\xD8\xFF\xD9", 4), "JPEG datastream contains no image"},
                    RefusedJpeg{"HeaderOnly", fixtureBytes("baseline.jpg").substr(0, 20), "Premature end of JPEG file"},
                    // The skip stops at the end of the bytes; the supplied end marker follows.
                    RefusedJpeg{"CommentPastTheEnd",
                                fixtureBytes("baseline.jpg").substr(0, 20) + std::string("\xFF\xFE\x7F\xFF" "abc", 7),
                                "JPEG datastream contains no image"}),
    [](const testing::TestParamInfo<RefusedJpeg>& info) { return std::string(info.param.label); });

// The progressive fixture with its last scan repeated: libjpeg warns of the bogus progression and goes on.
std::string withRepeatedLastScan(int repeats) {
    std::string bytes = fixtureBytes("progressive.jpg");
    // The last start-of-scan marker. Inside scan data an FF byte is followed by a stuffed zero or
    // a restart marker, so this pair cannot turn up there by chance.
    size_t scan = bytes.rfind("\xFF\xDA");
    size_t end = bytes.size() - 2;
    // The file must end exactly with its end-of-image marker; otherwise the empty result makes the
    // test fail.
    if (scan == std::string::npos || bytes.compare(end, 2, "\xFF\xD9") != 0) return {};
    std::string last = bytes.substr(scan, end - scan);
    std::string repeated;
    for (int i = 0; i < repeats; ++i) repeated += last;
    // The copies go in before the end marker, because a decoder stops reading there.
    return bytes.insert(end, repeated);
}

struct ScanCount {
    const char* label;
    int repeats;  // on top of the fixture's own 10 scans
    bool loads;
};

class JpegScans : public testing::TestWithParam<ScanCount> {};

// With the fixture's own 10 scans, 490 repeats make 500, which still loads, and 491 make 501,
// which is refused. The progression warning is expected in both cases, which shows that the
// repeated scans were really read.
TEST_P(JpegScans, AreLimitedToFiveHundred) {
    JpegLoader loader;
    testing::internal::CaptureStderr();
    std::unique_ptr<Texture> image = decode(loader, "scans.jpg", withRepeatedLastScan(GetParam().repeats));
    std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(static_cast<bool>(image), GetParam().loads);
    EXPECT_NE(printed.find("Inconsistent progression sequence"), std::string::npos) << printed;
}

INSTANTIATE_TEST_SUITE_P(Counts, JpegScans,
                         testing::Values(ScanCount{"WithinLimit", 490, true}, ScanCount{"OverLimit", 491, false}),
                         [](const testing::TestParamInfo<ScanCount>& info) { return std::string(info.param.label); });

// The registry's message must be the last thing printed, with libjpeg's reason somewhere before
// it.
TEST(JpegLoader, PngDataNamedJpgIsRefusedThroughTheRegistry) {
    std::string path = testsupport::dataPath("codecs/png-data.jpg");
    testing::internal::CaptureStderr();
    std::unique_ptr<Texture> image(loadImage(path.c_str()));
    std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(image);
    std::string last = "No loader for " + path + " !!!\n";
    // Guards the subtraction below, which would wrap around if less text than this had been
    // printed.
    ASSERT_GE(printed.size(), last.size()) << printed;
    EXPECT_EQ(printed.substr(printed.size() - last.size()), last);
    EXPECT_NE(printed.find("Not a JPEG file"), std::string::npos) << printed;
}

}  // namespace
