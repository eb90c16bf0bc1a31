/*
 * Writes small images with writePng, reads them back through PngLoader and compares the rows in
 * reverse order. A second test passes arguments that must be refused and checks that no file
 * appears.
 */
#include "texture/DataBuffer.h"
#include "texture/PngLoader.h"
#include "texture/PngWriter.h"
#include "texture/Texture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The process id keeps test processes that run at the same time from using each other's files.
std::string scratchPng(const char* stem) {
    return std::string(::testing::TempDir()) + stem + "-" + std::to_string(::getpid()) + ".png";
}

// The loader keeps bottom-first rows; the writer takes top-first rows.
TEST(PngWriter, RoundTripsThroughTheLoaderForEveryComponentCount) {
    const int width = 3, height = 2;
    for (int components : {1, 3, 4}) {
        SCOPED_TRACE(components);
        std::vector<uint8_t> rows(static_cast<size_t>(width * height * components));
        // Steps of 37 modulo 256 give 5, 42, 79 and so on. None of the at most 24 bytes repeats,
        // so swapped rows, pixels or channels cannot go unnoticed.
        for (size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<uint8_t>(i * 37 + 5);
        const std::string path = scratchPng("round-trip");
        ASSERT_TRUE(writePng(path.c_str(), width, height, components, rows.data()));
        DataBuffer buffer(path.c_str());
        std::unique_ptr<Texture> image(PngLoader().load(buffer));
        // Removed before the assertions, which would leave the function on failure and the file
        // behind.
        std::remove(path.c_str());
        ASSERT_NE(image, nullptr);
        ASSERT_EQ(image->width, width);
        ASSERT_EQ(image->height, height);
        ASSERT_EQ(image->components, components);
        const size_t rowBytes = static_cast<size_t>(width * components);
        for (int y = 0; y < height; ++y)
            EXPECT_EQ(0, std::memcmp(image->pixels + y * rowBytes, rows.data() + (height - 1 - y) * rowBytes, rowBytes));
    }
}

TEST(PngWriter, RefusesWhatItCannotWriteAndLeavesNoFile) {
    const uint8_t pixel[4] = {1, 2, 3, 4};
    const std::string path = scratchPng("refused");
    // Five components would need more bytes than pixel holds, so the refusal has to come before
    // the pixels are read.
    EXPECT_FALSE(writePng(path.c_str(), 1, 1, 5, pixel));
    EXPECT_FALSE(writePng(path.c_str(), 0, 1, 3, pixel));
    // Both refused calls used this path, so one look covers them.
    EXPECT_NE(::access(path.c_str(), F_OK), 0);
    EXPECT_FALSE(writePng("/nonexistent-folder/x.png", 1, 1, 3, pixel));
}

}  // namespace
