/*
 * Creates textures from image files and reads back from the GL context what arrived: sizes,
 * formats, filters, wraps and texel bytes. The files are either stored fixtures or bytes built in
 * the test and saved to a scratch directory. A shared fixture class reloads the extension entries
 * and clears old GL errors before each test, and fails any test that leaves a new error behind.
 * The level and parameter queries look at whatever texture is bound, and a successful create call
 * leaves its texture bound, so tests query first and delete afterwards.
 */
#include "engine/GLExtensions.h"
#include "tests/support/TestPaths.h"
#include "tests/unit/texture/TextureFiles.h"
#include "texture/DataBuffer.h"
#include "texture/DdsLoader.h"
#include "texture/Texture.h"
#include "texture/TextureRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using texturetest::bmpFile;
using texturetest::bytes;
using texturetest::ddsFile;

// Goes with a four-letter compression name such as DXT1; the uncompressed files here pass bit
// depths and an empty name instead.
constexpr uint32_t kFourCC = 0x4;
// The volume files pass these flags together with a slice count of 2. The plain two-dimensional
// case leaves both out.
constexpr uint32_t kVolumeFlags = 0x801007;

std::string fixture(const std::string& name) { return testsupport::dataPath("texture/" + name); }

// Starts from -1 because GL leaves the value alone when a query fails, and -1 matches none of the
// expected values.
GLint textureParameter(GLenum target, GLenum name) {
    GLint value = -1;
    glGetTexParameteriv(target, name, &value);
    return value;
}

// A level that was never given an image reports width 0, which the tests use to show that nothing
// was sent.
GLint levelParameter(GLenum target, GLint level, GLenum name) {
    GLint value = -1;
    glGetTexLevelParameteriv(target, level, name, &value);
    return value;
}

GLint integer(GLenum name) {
    GLint value = -1;
    glGetIntegerv(name, &value);
    return value;
}

// The readback of level 0 with tight rows.
std::string readBack(GLenum target, GLenum format, size_t bytes) {
    // The filler makes bytes that GL did not write stand out in the comparison.
    std::string out(bytes, '\x7F');
    // A row of 13 RGB texels is 39 bytes. The default alignment would pad it to 40 and write past
    // the end of the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(target, 0, format, GL_UNSIGNED_BYTE, out.data());
    return out;
}

// Takes the rows as tightly packed with one byte per component, the same layout readBack returns.
std::string pixelsOf(const Texture& image) {
    return std::string(reinterpret_cast<const char*>(image.pixels),
                       static_cast<size_t>(image.width) * image.height * image.components);
}

class TextureUpload : public testing::Test {
protected:
    void SetUp() override {
        // Repeated for every test, since one of them empties the extension table.
        glext::loadGLExtensions();
        // Each call takes one pending error, so the loop runs until none is left. Otherwise
        // TearDown would blame this test for an earlier one's error.
        while (glGetError() != GL_NO_ERROR) {
        }
        root = testsupport::makeScratchDir("texture-gl");
    }
    void TearDown() override { EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)); }

    // A failed write is reported, but the path is returned all the same and the test goes on.
    std::string write(const std::string& name, const std::string& contents) {
        std::string path = root + "/" + name;
        EXPECT_TRUE(testsupport::writeFile(path, contents));
        return path;
    }

    std::string root;
};

struct FilterCase {
    bool mipmaps;
    GLint minFilter;
};

class TextureFilters : public TextureUpload, public testing::WithParamInterface<FilterCase> {};

TEST_P(TextureFilters, SetsFiltersWrapsAndUnpackAlignment) {
    // Set to something other than the expected 1, so that the check below proves the create call
    // changed it.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    GLuint name = createTexture2D(fixture("bmp/rgb24.bmp").c_str(), GetParam().mipmaps);
    ASSERT_NE(name, 0u);
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), static_cast<GLint>(name));
    EXPECT_EQ(integer(GL_UNPACK_ALIGNMENT), 1);
    EXPECT_EQ(textureParameter(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER), GetParam().minFilter);
    EXPECT_EQ(textureParameter(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ(textureParameter(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(textureParameter(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T), GL_REPEAT);
    glDeleteTextures(1, &name);
}

INSTANTIATE_TEST_SUITE_P(Table, TextureFilters,
                         testing::Values(FilterCase{false, GL_LINEAR}, FilterCase{true, GL_LINEAR_MIPMAP_LINEAR}));

TEST_F(TextureUpload, OddWidthRowsArriveTight) {
    std::string file = fixture("bmp/rgb24.bmp");
    // Loaded a second time on its own, to have the decoded pixels to compare with the readback.
    std::unique_ptr<Texture> image(loadImage(file.c_str()));
    ASSERT_NE(image, nullptr);
    GLuint name = createTexture2D(file.c_str(), false);
    ASSERT_NE(name, 0u);
    EXPECT_EQ(levelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH), 13);
    EXPECT_EQ(levelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT), 7);
    // The width of 13 makes rows of 39 bytes, not a multiple of 4, so any padding left in or
    // skipped wrongly would shift the rows after the first.
    EXPECT_EQ(readBack(GL_TEXTURE_2D, GL_RGB, 13 * 7 * 3), pixelsOf(*image));
    glDeleteTextures(1, &name);
}

TEST_F(TextureUpload, MipmapsBuildTheWholeChain) {
    GLuint name = createTexture2D(fixture("bmp/rgb24.bmp").c_str(), true);
    ASSERT_NE(name, 0u);
    // Level 1 has a width only if something built it; the file holds a single image.
    EXPECT_GT(levelParameter(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH), 0);
    glDeleteTextures(1, &name);
}

TEST_F(TextureUpload, OneComponentGoesAsAlpha) {
    // An 8-bit image 3 wide and 2 high with only an alpha mask. Each row of three bytes is padded
    // to four, hence the zeros after 30 and 60.
    std::string file =
        write("alpha.dds", ddsFile(3, 2, 0x2, "\0\0\0\0", 8, {0, 0, 0, 0xFF}, bytes({10, 20, 30, 0, 40, 50, 60, 0})));
    std::unique_ptr<Texture> image(loadImage(file.c_str()));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->components, 1);
    EXPECT_EQ(image->format, GL_ALPHA);
    GLuint name = createTexture2D(file.c_str(), false);
    ASSERT_NE(name, 0u);
    // The internal format given is the plain component count, so it reads back as 1.
    EXPECT_EQ(levelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT), 1);
    EXPECT_EQ(levelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH), 3);
    glDeleteTextures(1, &name);
}

TEST_F(TextureUpload, OneDimensionalTextureTakesRowZero) {
    // Two rows of three 24-bit pixels, 9 bytes each, padded to 12. The second starts at 11 so that
    // its values cannot be taken for the first's.
    std::string rows = bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 11, 12, 13, 14, 15, 16, 17, 18, 19, 0, 0, 0});
    std::string file = write("row.bmp", bmpFile({3, 2, 24, 0, "", rows}));
    GLuint name = createTexture1D(file.c_str(), false);
    ASSERT_NE(name, 0u);
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_1D), static_cast<GLint>(name));
    EXPECT_EQ(levelParameter(GL_TEXTURE_1D, 0, GL_TEXTURE_WIDTH), 3);
    // The first stored row with blue and red swapped, as BMP stores blue first: 1, 2, 3 becomes 3,
    // 2, 1.
    EXPECT_EQ(readBack(GL_TEXTURE_1D, GL_RGB, 9), bytes({3, 2, 1, 6, 5, 4, 9, 8, 7}));
    EXPECT_EQ(textureParameter(GL_TEXTURE_1D, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(textureParameter(GL_TEXTURE_1D, GL_TEXTURE_WRAP_S), GL_REPEAT);
    glDeleteTextures(1, &name);

    name = createTexture1D(file.c_str(), true);
    ASSERT_NE(name, 0u);
    EXPECT_EQ(textureParameter(GL_TEXTURE_1D, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_GT(levelParameter(GL_TEXTURE_1D, 1, GL_TEXTURE_WIDTH), 0);
    glDeleteTextures(1, &name);
}

TEST_F(TextureUpload, FailedLoadDeletesTheTextureName) {
    for (GLenum target : {GL_TEXTURE_1D, GL_TEXTURE_2D}) {
        // A failed load still leaves the alignment at 1, as checked below, so it starts from
        // another value.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        std::string missing = root + "/missing.bmp";
        testing::internal::CaptureStderr();
        GLuint name =
            target == GL_TEXTURE_2D ? createTexture2D(missing.c_str(), true) : createTexture1D(missing.c_str(), true);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Cannot load \"" + missing + "\"\n");
        EXPECT_EQ(name, 0u);
        // Deleting a bound texture puts the binding back to 0.
        EXPECT_EQ(integer(target == GL_TEXTURE_2D ? GL_TEXTURE_BINDING_2D : GL_TEXTURE_BINDING_1D), 0);
        EXPECT_EQ(integer(GL_UNPACK_ALIGNMENT), 1);
    }
}

struct CompressedCase {
    const char* name;
    std::string file;  // a fixture name, or the bytes of a file
    bool mipmaps;
    GLint format;
    // Expected size of each level in order. The number of entries is also the number of levels
    // that may exist.
    std::vector<GLint> levelBytes;
};

class CompressedUpload : public TextureUpload, public testing::WithParamInterface<CompressedCase> {};

TEST_P(CompressedUpload, SendsTheLevelsAsStored) {
    const CompressedCase& row = GetParam();
    // Every DDS file starts with these four characters, so they tell file contents from a
    // fixture's name.
    std::string file = row.file.compare(0, 4, "DDS ") == 0 ? write("handmade.dds", row.file) : fixture(row.file);
    GLuint name = createTexture2D(file.c_str(), row.mipmaps);
    ASSERT_NE(name, 0u);
    for (size_t level = 0; level < row.levelBytes.size(); ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(levelParameter(GL_TEXTURE_2D, static_cast<GLint>(level), GL_TEXTURE_COMPRESSED), GL_TRUE);
        EXPECT_EQ(levelParameter(GL_TEXTURE_2D, static_cast<GLint>(level), GL_TEXTURE_INTERNAL_FORMAT), row.format);
        EXPECT_EQ(levelParameter(GL_TEXTURE_2D, static_cast<GLint>(level), GL_TEXTURE_COMPRESSED_IMAGE_SIZE),
                  row.levelBytes[level]);
    }
    // The level after the last expected one must be empty, so no extra level was sent.
    EXPECT_EQ(levelParameter(GL_TEXTURE_2D, static_cast<GLint>(row.levelBytes.size()), GL_TEXTURE_WIDTH), 0);
    // The driver must not be asked to build levels, which would replace the ones stored in the
    // file.
    EXPECT_EQ(textureParameter(GL_TEXTURE_2D, GL_GENERATE_MIPMAP), GL_FALSE);

    // The DDS header takes 128 bytes, 4 for the magic and 124 for the rest, and level 0 follows
    // directly.
    std::string stored = testsupport::readFile(file).substr(128, row.levelBytes[0]);
    std::string sent(stored.size(), '\0');
    glGetCompressedTexImage(GL_TEXTURE_2D, 0, sent.data());
    EXPECT_EQ(sent, stored);
    glDeleteTextures(1, &name);
}

// Sizes count 4 by 4 blocks, 8 bytes each for DXT1 and 16 for DXT5. A 256 square has 64 by 64
// blocks, 32768 bytes. The levels of side 4, 2 and 1 each still take a whole block, hence three
// times 8 at the end. Likewise 4 by 1 in DXT5 is 16 bytes on all three levels, 48 in total. The
// added 0x1 flag turns DXT1's format from 0x83F0 into 0x83F1.
INSTANTIATE_TEST_SUITE_P(
    Table, CompressedUpload,
    testing::Values(
        CompressedCase{
            "Dxt1NineLevels", "dds/dxt1-256-mips.dds", true, 0x83F0, {32768, 8192, 2048, 512, 128, 32, 8, 8, 8}},
        CompressedCase{"Dxt1WithoutMipmapsSendsLevelZero", "dds/dxt1-256-mips.dds", false, 0x83F0, {32768}},
        CompressedCase{"Dxt5FourLevels", "dds/dxt5-mips.dds", true, 0x83F3, {2048, 512, 128, 32}},
        CompressedCase{"Dxt5FourByOne",
                       ddsFile(4, 1, kFourCC, "DXT5", 0, {}, std::string(48, '\x11'), 3),
                       true,
                       0x83F3,
                       {16, 16, 16}},
        CompressedCase{"Dxt1WithAlphaPixels",
                       ddsFile(4, 4, kFourCC | 0x1, "DXT1", 0, {}, std::string(8, '\x22'), 1),
                       false,
                       0x83F1,
                       {8}}),
    [](const testing::TestParamInfo<CompressedCase>& info) { return info.param.name; });

// With only one level stored there is no chain to send, so the generate flag is set, unlike for
// files that bring their own levels.
TEST_F(TextureUpload, SingleLevelWithMipmapsAsksTheDriverForTheRest) {
    GLuint name = createTexture2D(fixture("dds/dxt1.dds").c_str(), true);
    ASSERT_NE(name, 0u);
    EXPECT_EQ(textureParameter(GL_TEXTURE_2D, GL_GENERATE_MIPMAP), GL_TRUE);
    EXPECT_EQ(levelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED_IMAGE_SIZE), 1024);
    glDeleteTextures(1, &name);
}

TEST_F(TextureUpload, MissingCompressedEntrySendsNothing) {
    // Empties the table of loaded entries, so the compressed upload has no function to call, as
    // with a driver that lacks it.
    glext::resetExtensionTable();
    std::string file = fixture("dds/dxt1.dds");
    std::unique_ptr<Texture> image(loadImage(file.c_str()));
    ASSERT_NE(image, nullptr);
    GLuint probe = 0;
    // upload works on the texture bound to the target, so the test binds an empty one of its own.
    glGenTextures(1, &probe);
    glBindTexture(GL_TEXTURE_2D, probe);
    EXPECT_FALSE(image->upload(GL_TEXTURE_2D, true));
    EXPECT_EQ(levelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH), 0);
    glDeleteTextures(1, &probe);

    GLuint name = createTexture2D(file.c_str(), false);
    // Unlike a failed load, a refused upload still yields a texture name; the texture just has no
    // image.
    EXPECT_NE(name, 0u);
    EXPECT_EQ(levelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH), 0);
    glDeleteTextures(1, &name);

    std::string volume =
        write("volume.dds", ddsFile(1, 1, 0x40, "\0\0\0\0", 24, {}, std::string(8, '\1'), 0, kVolumeFlags, 2));
    // Starts with nothing bound to the 3D target before the create call, which here returns 0
    // instead of a name.
    glBindTexture(GL_TEXTURE_3D, 0);
    EXPECT_EQ(createTexture3D(volume.c_str(), false), 0u);
    // Fills the table again and shows that the entry comes back after a reset. Later tests also
    // reload it in SetUp.
    glext::loadGLExtensions();
    EXPECT_NE(glext::glCompressedTexImage2DARB, nullptr);
}

struct VolumeCase {
    const char* name;
    std::string file;
    bool mipmaps;
    GLint internalFormat;  // 0: no texture is made
    GLenum readFormat;
    std::string pixels;
};

class VolumeTexture : public TextureUpload, public testing::WithParamInterface<VolumeCase> {};

TEST_P(VolumeTexture, UploadsTheSlices) {
    const VolumeCase& row = GetParam();
    // An empty entry stands for a file that does not exist.
    std::string file = row.file.empty() ? root + "/missing.dds" : write("volume.dds", row.file);
    glBindTexture(GL_TEXTURE_3D, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    testing::internal::CaptureStderr();
    GLuint name = createTexture3D(file.c_str(), row.mipmaps);
    // Holds for the failing rows too: the 3D path prints nothing, where the 1D and 2D ones report
    // a file they cannot load.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    if (row.internalFormat == 0) {
        EXPECT_EQ(name, 0u);
        EXPECT_EQ(integer(GL_TEXTURE_BINDING_3D), 0);
        // A refused file leaves the alignment untouched at 4, whereas a failed 1D or 2D load sets
        // it to 1.
        EXPECT_EQ(integer(GL_UNPACK_ALIGNMENT), 4);
        return;
    }
    ASSERT_NE(name, 0u);
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_3D), static_cast<GLint>(name));
    EXPECT_EQ(integer(GL_UNPACK_ALIGNMENT), 1);
    EXPECT_EQ(levelParameter(GL_TEXTURE_3D, 0, GL_TEXTURE_INTERNAL_FORMAT), row.internalFormat);
    EXPECT_EQ(levelParameter(GL_TEXTURE_3D, 0, GL_TEXTURE_DEPTH), 2);
    // The readback holds both slices one after the other, so it checks their order as well as
    // their texels.
    EXPECT_EQ(readBack(GL_TEXTURE_3D, row.readFormat, row.pixels.size()), row.pixels);
    EXPECT_EQ(textureParameter(GL_TEXTURE_3D, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ(textureParameter(GL_TEXTURE_3D, GL_TEXTURE_MIN_FILTER),
              row.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    EXPECT_EQ(textureParameter(GL_TEXTURE_3D, GL_GENERATE_MIPMAP), row.mipmaps ? GL_TRUE : GL_FALSE);
    for (GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R})
        EXPECT_EQ(textureParameter(GL_TEXTURE_3D, wrap), GL_REPEAT);
    glDeleteTextures(1, &name);
}

// Each slice is a single texel. In the 24-bit file it is 3 bytes padded to 4, so 1, 2, 3, 0
// arrives as 3, 2, 1. The 32-bit one needs no padding and keeps alpha last: 1, 2, 3, 4 becomes 3,
// 2, 1, 4. The remaining rows expect no texture: a 12-bit depth, a file without volume flags, a
// compressed volume and a missing file.
INSTANTIATE_TEST_SUITE_P(
    Table, VolumeTexture,
    testing::Values(
        VolumeCase{"Rgb", ddsFile(1, 1, 0x40, "\0\0\0\0", 24, {}, bytes({1, 2, 3, 0, 4, 5, 6, 0}), 0, kVolumeFlags, 2),
                   false, 3, GL_RGB, bytes({3, 2, 1, 6, 5, 4})},
        VolumeCase{"RgbaWithMipmaps",
                   ddsFile(1, 1, 0x41, "\0\0\0\0", 32, {}, bytes({1, 2, 3, 4, 5, 6, 7, 8}), 0, kVolumeFlags, 2), true,
                   4, GL_RGBA, bytes({3, 2, 1, 4, 7, 6, 5, 8})},
        VolumeCase{"NoComponents", ddsFile(1, 1, 0x40, "\0\0\0\0", 12, {}, std::string(8, '\1'), 0, kVolumeFlags, 2),
                   false, 0, GL_RGB, ""},
        VolumeCase{"PlainTwoDimensionalFile", ddsFile(1, 1, 0x40, "\0\0\0\0", 24, {}, bytes({1, 2, 3, 0})), false, 0,
                   GL_RGB, ""},
        VolumeCase{"CompressedVolume", ddsFile(4, 4, kFourCC, "DXT1", 0, {}, std::string(16, '\0'), 0, kVolumeFlags, 2),
                   false, 0, GL_RGB, ""},
        VolumeCase{"MissingFile", "", false, 0, GL_RGB, ""}),
    [](const testing::TestParamInfo<VolumeCase>& info) { return info.param.name; });

}  // namespace
