/*
 * Checks the text helpers and the line reader against tables of input and expected output. The
 * helpers are called on plain strings, while readTextLine is called on a buffer until it reports
 * no further line.
 */
#include "model/TextLines.h"
#include "model/TextOperations.h"
#include "texture/DataBuffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SplitCase {
    std::string text;
    std::string token;
    std::string rest;
};

// Blanks after the token are dropped, those at the end too, and a tab within the rest becomes a
// space.
TEST(TextOperations, SplitFirst) {
    const SplitCase cases[] = {
        {"a  b\tc ", "a", "b c"},
        {"v 1 2 3", "v", "1 2 3"},
        {"v\t1\t2", "v", "1 2"},
        {"keyword", "keyword", ""},
        {"", "", ""},
        {"x \t ", "x", ""},
    };
    for (const SplitCase& c : cases) {
        SplitText split = splitFirst(c.text);
        EXPECT_EQ(c.token, split.token) << c.text;
        EXPECT_EQ(c.rest, split.rest) << c.text;
    }
}

TEST(TextOperations, TrimUnquoteTabs) {
    const std::pair<std::string, std::string> trims[] = {
        {"\t \r", ""}, {"  a b \n", "a b"}, {"\v\fx\r\n", "x"}, {"", ""}, {"a", "a"}};
    for (const auto& [text, expected] : trims) EXPECT_EQ(expected, trim(text)) << text;

    // The first character decides: after an opening quote the last character goes too, whatever it
    // is, so "ab with only an opening quote gives a. Without an opening quote the text stays
    // whole.
    const std::pair<std::string, std::string> quotes[] = {{"\"C:\\maps\\brick.jpg\"", "C:\\maps\\brick.jpg"},
                                                          {"'a'", "a"},
                                                          {"\"ab", "a"},
                                                          {"plain", "plain"},
                                                          {"\"", ""},
                                                          {"", ""},
                                                          {"a\"", "a\""}};
    for (const auto& [text, expected] : quotes) EXPECT_EQ(expected, unquote(text)) << text;

    EXPECT_EQ("a b  c", tabsToSpaces("a\tb\t c"));
}

// CR LF is one line end, but LF CR is two, with an empty line between. A line end at the very end
// adds no empty line.
TEST(TextLines, LineEnds) {
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"a\nb\n", {"a", "b"}},     {"a\r\nb\r\n", {"a", "b"}}, {"a\rb\rc", {"a", "b", "c"}},
        {"a\n\nb", {"a", "", "b"}}, {"a\n\rb", {"a", "", "b"}}, {"", {}},
        {"last", {"last"}},
    };
    for (const auto& [bytes, expected] : cases) {
        DataBuffer buffer("lines.txt", bytes.data(), static_cast<int32_t>(bytes.size()));
        std::vector<std::string> lines;
        std::string_view line;
        while (readTextLine(buffer, line)) lines.emplace_back(line);
        EXPECT_EQ(expected, lines) << bytes;
        EXPECT_TRUE(buffer.atEnd());
    }
}

}  // namespace
