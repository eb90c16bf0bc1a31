/*
 * Checks DataBuffer, a byte block with a read position, both over memory and over a file. Reads
 * start at position and move it past what they took; a typed read without enough bytes left gives
 * its failure value and leaves position alone. Seeks and skips are clamped to the range from 0 to
 * the length. The tables therefore compare position as well as the result, since -1 can also be
 * real data. The file tests build a small directory tree first and check path handling, and that a
 * missing or empty file reads as a buffer already at its end.
 */
#include "platform/PathRules.h"
#include "tests/support/TestPaths.h"
#include "texture/DataBuffer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

DataBuffer bufferOf(const std::string& bytes) {
    return DataBuffer("memory", bytes.data(), static_cast<int32_t>(bytes.size()));
}

// One typed read at a position: its result, and where the position ends.
struct TypedRead {
    const char* what;
    std::string bytes;
    int32_t start;
    // Wide enough to hold the unsigned byte and both signed reads unchanged.
    int64_t expected;
    int32_t end;
};

// A name other than "byte" or "short" falls through to the four-byte read, so a misspelt row would
// run as "long".
int64_t runRead(DataBuffer& buffer, const std::string& what) {
    if (what == "byte") return buffer.readByte();
    if (what == "short") return buffer.readShort();
    return buffer.readLong();
}

class DataBufferTypedRead : public testing::TestWithParam<TypedRead> {};

TEST_P(DataBufferTypedRead, ReadsAllOrNothing) {
    const TypedRead& row = GetParam();
    DataBuffer buffer = bufferOf(row.bytes);
    buffer.seek(row.start);
    EXPECT_EQ(runRead(buffer, row.what), row.expected);
    EXPECT_EQ(buffer.position, row.end);
}

// Bytes are unsigned (0xAB is 171), shorts and longs are signed (FE FF is -2). The short at 2 of 3
// bytes has one byte left, so it gives -1 and stays at 2. The last row also gives -1, but as data:
// its position moves to 4.
INSTANTIATE_TEST_SUITE_P(Table, DataBufferTypedRead,
                         testing::Values(TypedRead{"byte", "\xAB", 0, 0xAB, 1}, TypedRead{"byte", "\xAB", 1, -1, 1},
                                         TypedRead{"short", std::string("\x34\x12", 2), 0, 0x1234, 2},
                                         TypedRead{"short", std::string("\xFE\xFF", 2), 0, -2, 2},
                                         TypedRead{"short", std::string("\x01\x02\x03", 3), 2, -1, 2},
                                         TypedRead{"long", std::string("\x78\x56\x34\x12", 4), 0, 0x12345678, 4},
                                         TypedRead{"long", std::string("\x00\x00\x00\x80\x01", 5), 0, INT32_MIN, 4},
                                         TypedRead{"long", std::string("\x01\x02\x03\x04", 4), 1, -1, 1},
                                         TypedRead{"long", std::string("\xFF\xFF\xFF\xFF", 4), 0, -1, 4}));

TEST(DataBuffer, ReadFloatIsLittleEndianAndZeroWhenShort) {
    float value = 1.5f;
    std::string bytes(reinterpret_cast<const char*>(&value), 4);
    // Three bytes follow the float, one too few for a second.
    DataBuffer buffer = bufferOf(bytes + "abc");
    EXPECT_FLOAT_EQ(buffer.readFloat(), 1.5f);
    EXPECT_EQ(buffer.readFloat(), 0.0f);
    EXPECT_EQ(buffer.position, 4);
}

TEST(DataBuffer, ReadCopiesWhatRemainsThenReportsTheEnd) {
    DataBuffer buffer = bufferOf("0123456789");
    buffer.seek(6);
    char out[10] = {};
    EXPECT_EQ(buffer.read(out, 10), 4);
    EXPECT_EQ(std::string(out, 4), "6789");
    // With nothing left the result is -1, not 0, so a loop that stops at 0 would not end here.
    EXPECT_EQ(buffer.read(out, 10), -1);
    EXPECT_TRUE(buffer.atEnd());
}

struct Move {
    const char* what;
    int32_t start;
    // A distance from start for "skip", an absolute position for "seek".
    int32_t argument;
    int32_t end;
};

class DataBufferMove : public testing::TestWithParam<Move> {};

TEST_P(DataBufferMove, ClampsToTheData) {
    const Move& row = GetParam();
    DataBuffer buffer = bufferOf(std::string(20, 'x'));
    buffer.seek(row.start);
    // skip also returns the new position, so both the result and the field are compared with end.
    if (std::strcmp(row.what, "skip") == 0)
        EXPECT_EQ(buffer.skip(row.argument), row.end);
    else
        buffer.seek(row.argument);
    EXPECT_EQ(buffer.position, row.end);
}

// From 10, a skip of INT32_MAX does not fit in 32 bits when added to the position, and must still
// stop at 20.
INSTANTIATE_TEST_SUITE_P(Table, DataBufferMove,
                         testing::Values(Move{"skip", 10, -100, 0}, Move{"skip", 10, 100, 20}, Move{"skip", 10, 5, 15},
                                         Move{"skip", 10, INT32_MAX, 20}, Move{"skip", 10, INT32_MIN, 0},
                                         Move{"seek", 3, 25, 20}, Move{"seek", 3, -4, 0}, Move{"seek", 3, 7, 7}));

struct StringCase {
    const char* name;
    std::string bytes;
    uint8_t delimiter;
    std::vector<std::string> lines;
};

class DataBufferReadString : public testing::TestWithParam<StringCase> {};

// The calls share one buffer, so each string has to start just after the delimiter that ended the
// one before.
TEST_P(DataBufferReadString, SplitsAtTheDelimiter) {
    const StringCase& row = GetParam();
    DataBuffer buffer = bufferOf(row.bytes);
    std::string line;
    for (const std::string& expected : row.lines) {
        ASSERT_TRUE(buffer.readString(line, row.delimiter));
        EXPECT_EQ(line, expected);
    }
    // The marker shows that a failed call leaves the caller's string as it was.
    line = "untouched";
    EXPECT_FALSE(buffer.readString(line, row.delimiter));
    EXPECT_EQ(line, "untouched");
}

// A final piece without a delimiter still counts, but a delimiter at the very end adds no empty
// string. With '\r' as the delimiter a following '\n' is swallowed too; with '\n' a preceding '\r'
// stays in the string.
INSTANTIATE_TEST_SUITE_P(Table, DataBufferReadString,
                         testing::Values(StringCase{"LineFeed", "a\n\nb", '\n', {"a", "", "b"}},
                                         StringCase{"CarriageReturnPairs", "a\r\nb\r\n", '\r', {"a", "b"}},
                                         StringCase{"Zero", std::string("ab\0cd", 5), 0, {"ab", "cd"}},
                                         StringCase{"LineFeedKeepsCarriageReturn", "a\r\nb", '\n', {"a\r", "b"}},
                                         StringCase{"LoneCarriageReturn", "a\rb", '\r', {"a", "b"}},
                                         StringCase{"Empty", "", '\n', {}}),
                         [](const testing::TestParamInfo<StringCase>& info) { return info.param.name; });

class DataBufferFile : public testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running on a half-built tree. Directories are
    // made parent first, as mkdir creates one level at a time.
    void SetUp() override {
        root = testsupport::makeScratchDir("databuffer");
        ASSERT_EQ(mkdir((root + "/a").c_str(), 0755), 0);
        ASSERT_EQ(mkdir((root + "/a/b").c_str(), 0755), 0);
        ASSERT_TRUE(testsupport::writeFile(root + "/a/b/c.jpg", "line\r\nbytes"));
        ASSERT_TRUE(testsupport::writeFile(root + "/empty.bin", ""));
    }
    // Has no trailing slash; the tests add paths that begin with one.
    std::string root;
};

TEST_F(DataBufferFile, ForwardSlashesOpenTheFileAndNameKeepsBackslashes) {
    DataBuffer buffer((root + "/a/b/c.jpg").c_str());
    ASSERT_NE(buffer.data, nullptr);
    // The 11 bytes include the CR LF pair, so the file must be read without newline translation.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer.data), buffer.length), "line\r\nbytes");
    std::string expected = root + "/a/b/c.jpg";
    for (char& c : expected)
        if (c == '/') c = '\\';
    EXPECT_EQ(buffer.name, expected);
}

TEST_F(DataBufferFile, OpensThePathAsWrittenAndAStoredNameThroughItsPath) {
    // The constructor neither turns backslashes into slashes nor searches for another case. The
    // stored name must first go through joinPath and findInAnyCase, as the next line does, and
    // path then has the spelling on disk.
    EXPECT_EQ(DataBuffer((root + "\\A\\b\\C.JPG").c_str()).data, nullptr);
    DataBuffer buffer(platform::findInAnyCase(platform::joinPath(root, "A\\b\\C.JPG")).c_str());
    EXPECT_EQ(buffer.length, 11);
    EXPECT_EQ(buffer.path, root + "/a/b/c.jpg");
}

TEST_F(DataBufferFile, MissingAndEmptyFilesBehaveAsEmptyBuffers) {
    for (const char* file : {"/missing.bin", "/empty.bin"}) {
        SCOPED_TRACE(file);
        DataBuffer buffer((root + file).c_str());
        EXPECT_EQ(buffer.length, 0);
        std::string line = "kept";
        EXPECT_FALSE(buffer.readString(line, '\n'));
        char out[4];
        EXPECT_EQ(buffer.read(out, 4), -1);
        EXPECT_EQ(buffer.readShort(), -1);
        EXPECT_EQ(buffer.readByte(), -1);
        EXPECT_TRUE(buffer.atEnd());
    }
    // Null data is required for the missing file; for the empty one the test fixes just the length
    // and the reads.
    EXPECT_EQ(DataBuffer((root + "/missing.bin").c_str()).data, nullptr);
}

}  // namespace
