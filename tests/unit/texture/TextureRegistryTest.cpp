/*
 * These tests load images by file name through a table that maps extensions to loaders, and check
 * the result and what is printed on stderr. The fixture fills a scratch directory with small files
 * before each test. The table test compares the printed text of one load with a single expected
 * message. The others register a loader that counts its calls, which shows whether a name reached
 * it. Registrations go through free functions and are not undone here, so an extension claimed by
 * one test stays out of the others' way only if they use different ones.
 */
#include "tests/support/TestPaths.h"
#include "tests/unit/texture/ToolDecoding.h"
#include "texture/DataBuffer.h"
#include "texture/Texture.h"
#include "texture/TextureLoader.h"
#include "texture/TextureRegistry.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// Answers every buffer with a 1 x 1 image and counts the calls.
class CountingLoader : public TextureLoader {
public:
    // The buffer is not read, so files that hold only the word "bytes" count as images. The new
    // texture passes to the caller, and the tests below delete what loadImage returns.
    Texture* load(DataBuffer&) override {
        ++calls;
        return new Texture(1, 1, 3);
    }
    int calls = 0;
};

class TextureRegistry : public testing::Test {
protected:
    // A failed ASSERT here ends the set-up, and gtest then skips the test body, so no test runs on
    // a half-filled directory.
    void SetUp() override {
        root = testsupport::makeScratchDir("registry");
        // loadImage looks for the last dot anywhere in the name.
        ASSERT_EQ(root.find('.'), std::string::npos) << root;
        ASSERT_TRUE(testsupport::writeFile(root + "/Photo.BMP", texturetest::fixtureBytes("bmp/rgb24.bmp")));
        ASSERT_TRUE(testsupport::writeFile(root + "/empty.bmp", ""));
        // The text has the BM signature but is 13 bytes long, one short of a BMP file header, so
        // the bmp loader is found and then refuses it.
        ASSERT_TRUE(testsupport::writeFile(root + "/broken.bmp", "BM not really"));
        ASSERT_TRUE(testsupport::writeFile(root + "/image.xyz", "bytes"));
        ASSERT_TRUE(testsupport::writeFile(root + "/noext", "bytes"));
        // The folder holds the only dot in the path of sky, so a search for the last dot takes
        // "d/sky" as the extension.
        ASSERT_EQ(mkdir((root + "/Resources.d").c_str(), 0755), 0);
        ASSERT_TRUE(testsupport::writeFile(root + "/Resources.d/sky", "bytes"));
    }
    std::string root;
};

struct MessageCase {
    const char* name;
    const char* file;
    bool loads;
    const char* message;  // printf-style with the whole file name as %s
};

class TextureRegistryMessages : public TextureRegistry, public testing::WithParamInterface<MessageCase> {};

TEST_P(TextureRegistryMessages, PrintsExactlyOneLine) {
    const MessageCase& row = GetParam();
    std::string file = root + "/" + row.file;
    testing::internal::CaptureStderr();
    std::unique_ptr<Texture> image(loadImage(file.c_str()));
    std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(image != nullptr, row.loads);
    char expected[512];
    // The message serves as the format; an empty one ignores the extra argument and expects no
    // output.
    std::snprintf(expected, sizeof expected, row.message, file.c_str());
    EXPECT_EQ(printed, expected);
}

// A file that is missing or empty gives "Cannot load", while contents that no loader accepts give
// "No loader". A name without a dot fails silently, whether or not the file exists.
INSTANTIATE_TEST_SUITE_P(Table, TextureRegistryMessages,
                         testing::Values(MessageCase{"UpperCaseExtensionLoads", "Photo.BMP", true, ""},
                                         MessageCase{"MissingFile", "x.png", false, "Cannot load \"%s\"\n"},
                                         MessageCase{"EmptyFile", "empty.bmp", false, "Cannot load \"%s\"\n"},
                                         MessageCase{"LoaderRefuses", "broken.bmp", false, "No loader for %s !!!\n"},
                                         MessageCase{"UnknownExtension", "image.xyz", false, "No loader for %s !!!\n"},
                                         MessageCase{"DotOnlyInTheFolder", "Resources.d/sky", false,
                                                     "No loader for %s !!!\n"},
                                         MessageCase{"NoDotPrintsNothing", "noext", false, ""},
                                         MessageCase{"MissingWithoutDotPrintsNothing", "missing", false, ""}),
                         [](const testing::TestParamInfo<MessageCase>& info) { return info.param.name; });

TEST_F(TextureRegistry, RegisteringTwiceKeepsTheFirstLoader) {
    registerDefaultLoaders();
    // A local object will do, because both registrations below must be refused.
    CountingLoader second;
    EXPECT_FALSE(registerLoader("bmp", &second));
    EXPECT_FALSE(registerLoader("BMP", &second));
    std::unique_ptr<Texture> image(loadImage((root + "/Photo.BMP").c_str()));
    ASSERT_NE(image, nullptr);
    // The fixture is 13 pixels wide and CountingLoader's image 1, so the width tells which loader
    // ran.
    EXPECT_EQ(image->width, 13);
    EXPECT_EQ(second.calls, 0);
}

TEST_F(TextureRegistry, ExtensionsAreLowerCasedAndLimitedInLength) {
    // It is static because these registrations succeed and stay, so the loader has to outlive the
    // test.
    static CountingLoader counting;
    EXPECT_TRUE(registerLoader("MiXeD", &counting));
    EXPECT_FALSE(registerLoader(std::string(128, 'a').c_str(), &counting));
    EXPECT_TRUE(registerLoader(std::string(127, 'b').c_str(), &counting));
    EXPECT_TRUE(registerLoader(std::string(126, 'c').c_str(), &counting));
    for (const std::string& name : {std::string("image.mixed"), std::string("image.MIXED"),
                                    "x." + std::string(126, 'c'), "x." + std::string(127, 'b')})
        ASSERT_TRUE(testsupport::writeFile(root + "/" + name, "bytes"));

    // Two spellings of one extension and a dot with 126 characters, 127 in all, reach the loader:
    // three calls.
    for (const std::string& name :
         {std::string("image.mixed"), std::string("image.MIXED"), "x." + std::string(126, 'c')})
        delete loadImage((root + "/" + name).c_str());
    EXPECT_EQ(counting.calls, 3);
    // A dot and 127 characters are too long for a name, even though the extension is registered.
    testing::internal::CaptureStderr();
    EXPECT_EQ(loadImage((root + "/x." + std::string(127, 'b')).c_str()), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(counting.calls, 3);
}

TEST_F(TextureRegistry, OpenDataBufferNeedsAnExistingFile) {
    EXPECT_EQ(openDataBuffer((root + "/missing.bmp").c_str()), nullptr);
    // A path: its backslash is part of a name, not a separator.
    EXPECT_EQ(openDataBuffer((root + "\\noext").c_str()), nullptr);
    std::unique_ptr<DataBuffer> buffer(openDataBuffer((root + "/noext").c_str()));
    ASSERT_NE(buffer, nullptr);
    // Only the five letters of "bytes" count, without a terminator.
    EXPECT_EQ(buffer->length, 5);
}

}  // namespace
