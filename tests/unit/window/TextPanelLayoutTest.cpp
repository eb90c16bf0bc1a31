#include "window/KeyHelp.h"
#include "window/TextPanel.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> wordsOf(const std::vector<std::string>& lines) {
    std::vector<std::string> words;
    for (const std::string& line : lines) {
        std::istringstream in(line);
        std::string word;
        while (in >> word) words.push_back(word);
    }
    return words;
}

// The F1 panel with a model: at 640 × 400 and larger it fits, every word kept in order; at full
// screen the design's help keeps its font and lines.
TEST(TextPanelLayout, HelpWithAModelFitsWithNothingCut) {
    std::vector<std::string> help = {"Orvalis 1.0.0  (F1 hides this help)", ""};
    for (const std::string& line : keyHelpLines()) help.push_back(line);
    for (const std::string& line : modelKeyHelpLines()) help.push_back(line);
    const int sizes[][2] = {{640, 400}, {640, 480}, {800, 600}, {1024, 768}};
    for (const auto& size : sizes) {
        const TextPanelLayout layout = layoutTextPanel(help, size[0], size[1]);
        EXPECT_LE(layout.width, size[0]) << size[0] << "x" << size[1];
        EXPECT_LE(layout.height, size[1]) << size[0] << "x" << size[1];
        EXPECT_EQ(wordsOf(layout.lines), wordsOf(help));
    }
    std::vector<std::string> design = {"Orvalis 1.0.0  (F1 hides this help)", ""};
    for (const std::string& line : keyHelpLines()) design.push_back(line);
    const TextPanelLayout full = layoutTextPanel(design, 1024, 768);
    EXPECT_EQ(full.font, 0);
    EXPECT_EQ(full.lines, design);
}

struct WrapCase {
    std::string line;
    size_t columns;
    std::vector<std::string> wrapped;
};

// Cut at spaces; continuations under a key table's action column; a word longer than the width is cut.
TEST(TextPanelLayout, WrapsAtSpacesUnderTheActionColumn) {
    const WrapCase cases[] = {
        {"short", 10, {"short"}},
        {"  F4      one two three four", 24, {"  F4      one two three", "          four"}},
        {"  F4      one two three four", 16, {"  F4      one", "two three four"}},
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"plain words wrap here", 11, {"plain words", "wrap here"}},
    };
    for (const WrapCase& c : cases) EXPECT_EQ(wrapPanelLines({c.line}, c.columns), c.wrapped) << c.line;
}

}  // namespace
