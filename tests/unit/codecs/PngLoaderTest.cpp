/*
 * Decodes PNG data with PngLoader and checks the texture it returns, or that it returns none. The
 * intact fixtures are compared with raw reference pictures stored beside them, and their header
 * bytes are checked first so that each table row tests what it says. Where no fixture fits, the
 * helpers assemble an image chunk by chunk or damage the bytes of a good one. The refusal tests
 * also capture standard error, because the text printed there shows at which stage the loader gave
 * up.
 */
#include "tests/unit/codecs/CodecFixtures.h"
#include "texture/DataBuffer.h"
#include "texture/PngLoader.h"
#include "texture/Texture.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <memory>
#include <ostream>
#include <string>

namespace {

using codecs::decode;
using codecs::fixtureBytes;

// One fixture with the header values it must carry and the texture properties it must decode to.
struct PngCase {
    const char* file;
    int bitDepth;    // as the file's header says, checked so the fixture is what the row claims
    int colourType;
    bool interlaced;
    int components;
    int format;
    int tolerance;   // one level where 16-bit samples are reduced
};

// ImageMagick's 8-bit decode beside each fixture, in as many channels as the image has components.
std::string referenceOf(const PngCase& row) {
    std::string name = row.file;
    // Cuts the four characters of ".png", so "rgb-8.png" with 3 components leads to "rgb-8.rgb".
    name = name.substr(0, name.size() - 4);
    // The suffix follows the decoded component count, not the file's channels: a grey and alpha
    // file decodes to 1 component and is compared with its ".gray" picture.
    const char* kind = row.components == 1 ? ".gray" : row.components == 3 ? ".rgb" : ".rgba";
    return fixtureBytes(name + kind);
}

class PngDecodes : public testing::TestWithParam<PngCase> {};

TEST_P(PngDecodes, AsImageMagickDoesBottomRowFirst) {
    const PngCase& row = GetParam();
    std::string bytes = fixtureBytes(row.file);
    // The signature takes 8 bytes and the header chunk 25 (length 4, type 4, data 13, checksum 4).
    // A shorter file must stop here, before the fixed offsets below are read.
    ASSERT_GT(bytes.size(), 33u);
    // Header data starts at offset 16 with width and height, 4 bytes each, which puts the bit
    // depth at 24, the colour type at 25 and the interlace flag at 28.
    EXPECT_EQ(static_cast<uint8_t>(bytes[24]), row.bitDepth);
    EXPECT_EQ(static_cast<uint8_t>(bytes[25]), row.colourType);
    EXPECT_EQ(static_cast<uint8_t>(bytes[28]), row.interlaced ? 1 : 0);

    PngLoader loader;
    std::unique_ptr<Texture> image = decode(loader, row.file, bytes);
    // Has to be fatal, since everything after it dereferences the image.
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 37);
    EXPECT_EQ(image->height, 23);
    EXPECT_EQ(image->components, row.components);
    EXPECT_EQ(image->format, row.format);
    EXPECT_TRUE(codecs::showsPicture(*image, codecs::rawPicture(referenceOf(row), 37, 23, row.components),
                                     row.tolerance));
}

// The colour type codes as the header stores them; 1 and 5 are not valid types.
constexpr int kGrey = 0, kRgb = 2, kPalette = 3, kGreyAlpha = 4, kRgba = 6;

// The format follows the component count: 1 gives GL_ALPHA, 3 GL_RGB and 4 GL_RGBA. Palette rows
// expect 3 components even for the file with transparency, and the 16-bit rows alone allow a
// difference of one level.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, PngDecodes,
    testing::Values(PngCase{"grey-1.png", 1, kGrey, false, 1, GL_ALPHA, 0},
                    PngCase{"grey-2.png", 2, kGrey, false, 1, GL_ALPHA, 0},
                    PngCase{"grey-4.png", 4, kGrey, false, 1, GL_ALPHA, 0},
                    PngCase{"grey-8.png", 8, kGrey, false, 1, GL_ALPHA, 0},
                    PngCase{"grey-16.png", 16, kGrey, false, 1, GL_ALPHA, 1},
                    PngCase{"grey-alpha-8.png", 8, kGreyAlpha, false, 1, GL_ALPHA, 0},
                    PngCase{"grey-alpha-16.png", 16, kGreyAlpha, false, 1, GL_ALPHA, 1},
                    PngCase{"rgb-8.png", 8, kRgb, false, 3, GL_RGB, 0},
                    PngCase{"rgb-16.png", 16, kRgb, false, 3, GL_RGB, 1},
                    PngCase{"rgba-8.png", 8, kRgba, false, 4, GL_RGBA, 0},
                    PngCase{"rgba-16.png", 16, kRgba, false, 4, GL_RGBA, 1},
                    PngCase{"palette-1.png", 1, kPalette, false, 3, GL_RGB, 0},
                    PngCase{"palette-2.png", 2, kPalette, false, 3, GL_RGB, 0},
                    PngCase{"palette-4.png", 4, kPalette, false, 3, GL_RGB, 0},
                    PngCase{"palette-8.png", 8, kPalette, false, 3, GL_RGB, 0},
                    PngCase{"palette-transparent.png", 8, kPalette, false, 3, GL_RGB, 0},
                    PngCase{"grey-2-interlaced.png", 2, kGrey, true, 1, GL_ALPHA, 0},
                    PngCase{"grey-alpha-8-interlaced.png", 8, kGreyAlpha, true, 1, GL_ALPHA, 0},
                    PngCase{"rgb-8-interlaced.png", 8, kRgb, true, 3, GL_RGB, 0},
                    PngCase{"palette-4-interlaced.png", 4, kPalette, true, 3, GL_RGB, 0},
                    PngCase{"rgba-16-interlaced.png", 16, kRgba, true, 4, GL_RGBA, 1}),
    [](const testing::TestParamInfo<PngCase>& info) { return codecs::testName(info.param.file); });

TEST(PngLoader, DecodesFromTheBufferPosition) {
    // Five bytes that are no PNG signature stand in front, so a loader that started at offset 0
    // instead of the buffer's position would refuse the data.
    std::string bytes = "junk!" + fixtureBytes("rgba-8.png");
    DataBuffer buffer("rgba-8.png", bytes.data(), static_cast<int32_t>(bytes.size()));
    buffer.seek(5);
    PngLoader loader;
    std::unique_ptr<Texture> image(loader.load(buffer));
    ASSERT_TRUE(image);
    EXPECT_TRUE(codecs::showsPicture(*image, codecs::rawPicture(fixtureBytes("rgba-8.rgba"), 37, 23, 4), 0));
}

// Builds a chunk as length, type, data and checksum. With empty data, as for IEND, the result is
// 12 bytes long.
std::string chunk(const char* type, const std::string& data) {
    std::string bytes;
    // Most significant byte first, the cast keeping the low 8 bits of each shift: 13 bytes of data
    // give 0, 0, 0, 13.
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(data.size() >> shift);
    std::string body = type + data;
    // The checksum covers the type and the data but not the length, so the length is kept out of
    // body.
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    bytes += body;
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(crc >> shift);
    return bytes;
}

// One line of four 8-bit indices into a palette of two entries: 0, 1, 5, 255.
std::string paletteImageWithStrayIndices() {
    // The explicit length is needed because the text starts with zero bytes, which would otherwise
    // end it at once.
    std::string line("\0\0\1\5\xFF", 5);  // filter type 0, then the indices
    // Room for the worst case. compress then overwrites packedSize with the real size, and the
    // resize below cuts the unused tail so that it does not end up in the chunk.
    uLongf packedSize = compressBound(static_cast<uLong>(line.size()));
    std::string packed(packedSize, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(line.data()),
             static_cast<uLong>(line.size()));
    packed.resize(packedSize);
    // The 13 header bytes say width 4, height 1, bit depth 8 and colour type 3, followed by zero
    // for compression, filter and interlacing.
    return std::string("\x89PNG\r\n\x1A\n", 8) + chunk("IHDR", std::string("\0\0\0\4\0\0\0\1\x08\3\0\0\0", 13)) +
           chunk("PLTE", "\x10\x20\x30\x40\x50\x60") + chunk("IDAT", packed) + chunk("IEND", "");
}

TEST(PngLoader, IndexPastThePaletteGivesBlack) {
    PngLoader loader;
    // Captured and dropped: what libpng may print about the stray indices does not decide this
    // test.
    testing::internal::CaptureStderr();
    std::unique_ptr<Texture> image = decode(loader, "stray.png", paletteImageWithStrayIndices());
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(image);
    ASSERT_EQ(image->components, 3);
    // Four pixels of 3 bytes: index 0 gives 10 20 30, index 1 gives 40 50 60, and 5 and 255 give
    // zeros. With a single row, the bottom-first order plays no part.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(image->pixels), 12),
              std::string("\x10\x20\x30\x40\x50\x60\0\0\0\0\0\0", 12));
}

struct RefusedPng {
    const char* label;
    std::string bytes;
    const char* message;  // libpng's on standard error; empty when nothing may be printed
};

// Keeps the raw image bytes out of the test output.
void PrintTo(const RefusedPng& row, std::ostream* out) { *out << row.label; }

class PngRefuses : public testing::TestWithParam<RefusedPng> {};

TEST_P(PngRefuses, WithLibpngsMessageOrNone) {
    PngLoader loader;
    testing::internal::CaptureStderr();
    std::unique_ptr<Texture> image = decode(loader, "refused.png", GetParam().bytes);
    std::string printed = testing::internal::GetCapturedStderr();
    // Not fatal, so that the printed text is still checked when an image comes back by mistake.
    EXPECT_FALSE(image);
    if (*GetParam().message)
        EXPECT_NE(printed.find(GetParam().message), std::string::npos) << printed;
    else
        EXPECT_EQ(printed, "");
}

// Works on its own copy; at must lie inside it. Offset 29, used below, is the first checksum byte
// of the header chunk: 8 + 4 + 4 + 13.
std::string withByte(std::string bytes, size_t at, char value) {
    bytes[at] = value;
    return bytes;
}

// A byte inside the first image data chunk flipped: its compressed stream breaks.
std::string withDamagedImageData(std::string bytes) {
    size_t at = bytes.find("IDAT");
    // With no chunk to damage the result is empty. Empty input prints nothing, so the row that
    // expects an IDAT error then fails instead of passing by accident.
    if (at == std::string::npos || at + 24 > bytes.size()) return {};
    // The chunk's data begins at at + 4, so this is the 17th byte of the data. An exclusive-or
    // with a nonzero value changes the byte whatever it was.
    bytes[at + 20] ^= 0x55;
    return bytes;
}

// A text chunk before the end chunk that declares 600 MB and brings none of it.
std::string withOversizedTextChunk(std::string bytes) {
    // The end chunk has no data and takes 12 bytes, so this is where it starts.
    size_t end = bytes.size() - 12;
    // 0x23C34600 is 600,000,000. The length of 8 is given because the fourth byte is zero, and the
    // data stops right after the type, so reading the declared text runs out of input.
    return bytes.substr(0, end) + std::string("\x23\xC3\x46\x00tEXt", 8);
}

// Data that begins like a PNG and then stops must give a read error, even after 4 bytes of
// signature. Empty input and foreign signatures must be turned down without any output.
INSTANTIATE_TEST_SUITE_P(
    Cases, PngRefuses,
    testing::Values(RefusedPng{"CutAfterHeader", fixtureBytes("cut-after-header.png"), "libpng error: Read error"},
                    RefusedPng{"SignatureOnly", fixtureBytes("rgb-8.png").substr(0, 8), "libpng error: Read error"},
                    RefusedPng{"HalfSignature", fixtureBytes("rgb-8.png").substr(0, 4), "libpng error: Read error"},
                    RefusedPng{"OversizedTextChunk", withOversizedTextChunk(fixtureBytes("rgb-8.png")),
                               "libpng error: Read error"},
                    RefusedPng{"WrongSignature", fixtureBytes("wrong-signature.png"), ""},
                    RefusedPng{"JpegData", fixtureBytes("baseline.jpg"), ""},
                    RefusedPng{"Empty", "", ""},
                    RefusedPng{"DamagedHeaderChecksum", withByte(fixtureBytes("rgb-8.png"), 29, 0), "CRC error"},
                    RefusedPng{"DamagedImageData", withDamagedImageData(fixtureBytes("rgb-8.png")), "libpng error: IDAT"}),
    [](const testing::TestParamInfo<RefusedPng>& info) { return std::string(info.param.label); });

}  // namespace
