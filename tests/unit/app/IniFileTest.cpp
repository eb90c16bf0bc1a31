/*
 * Checks how values are looked up by name in a settings file. Each table row writes its bytes to a
 * scratch Main.ini, opens it and asks for one or more names through both GetValue and ValueEquals,
 * which must agree. The rows fix the reading rules down to odd input such as missing semicolons,
 * embedded NULs and CR LF line ends. Two further tests cover a file that does not exist, whose
 * answer differs from that for a missing name, and the settings kept in the source tree.
 */
#include "app/txIniFile.h"

#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Lookup {
    const char* name;
    std::string expected;
};

// The content is a std::string rather than a C string so that a row can hold a NUL byte.
struct IniCase {
    const char* label;
    std::string bytes;
    std::vector<Lookup> lookups;
};

// GoogleTest prints a parameter through this operator, so a failure shows the label instead of the
// whole content.
std::ostream& operator<<(std::ostream& out, const IniCase& c) { return out << c.label; }

// A value starts after the name and exactly one space and runs to the next semicolon, across line
// breaks: "Use CSG 1", a break and "Use Phong none;" give "1\nUse Phong none" for Use CSG, while
// Use Phong is still found inside that text. A name also matches at the end of a longer one, as in
// "MyUse Phong 2;". The row with a NUL passes its length, 11 + 1 + 10 + 1 = 23, because a plain
// literal would end at the NUL.
const IniCase kCases[] = {
    {"EmptyFileHoldsNoValues", "", {{"Use Phong", "none"}, {"Use CSG", "none"}, {"", "none"}}},
    {"LoneLineBreakHoldsNoValues", "\n", {{"Use Phong", "none"}}},
    {"NoneSwitchesOff", "Use Phong none;\n", {{"Use Phong", "none"}}},
    {"OneSwitchesOn", "Use Phong 1;\n", {{"Use Phong", "1"}}},
    {"YesSwitchesOn", "Use Phong yes;\n", {{"Use Phong", "yes"}}},
    {"SecondSpaceBelongsToTheValue", "Use Phong  none;\n", {{"Use Phong", " none"}}},
    {"LastLineWithoutSemicolonOrBreakLosesItsLastCharacter", "Antialiasing Power 8",
     {{"Antialiasing Power", ""}}},
    {"FinalLineBreakBecomesTheTerminator", "Use CSG 1;\n", {{"Use CSG", "1"}}},
    {"FinalSemicolonWithoutBreakIsKept", "Use CSG 1;", {{"Use CSG", "1"}}},
    {"FirstOccurrenceWins", "Use Phong none;\nUse Phong 1;\n", {{"Use Phong", "none"}}},
    {"ValueRunsOverALineBreak", "Use CSG 1\nUse Phong none;\n",
     {{"Use CSG", "1\nUse Phong none"}, {"Use Phong", "none"}}},
    {"MatchesInsideALongerName", "MyUse Phong 2;\n", {{"Use Phong", "2"}}},
    {"NameWithoutItsSpaceDoesNotMatch", "Use Phong;\n", {{"Use Phong", "none"}}},
    {"MissingNameIsNone", "Use Phong 1;\n", {{"Use CSG", "none"}}},
    {"TextStopsAtTheFirstNul", std::string("Use Phong 1\0Use CSG 1;\n", 23), {{"Use Phong", "none"}}},
    {"EveryEntryOfTheScene",
     "Use Phong 1;\nUse Antialiasing 1;\nAntialiasing Power 4;\nUse CSG none;\n",
     {{"Use Phong", "1"}, {"Use Antialiasing", "1"}, {"Antialiasing Power", "4"}, {"Use CSG", "none"}}},
    {"CrLfReadsAsLf", "Use Phong 1;\r\nUse CSG none;\r\n", {{"Use Phong", "1"}, {"Use CSG", "none"}}},
    {"CrLfInsideAValueReadsAsLf", "Use CSG 1\r\nUse Phong 0;\r\n", {{"Use CSG", "1\nUse Phong 0"}}},
    {"LoneCarriageReturnStays", "Use CSG 1\r;\n", {{"Use CSG", "1\r"}}},
};

class IniFileLookup : public ::testing::TestWithParam<IniCase> {};

TEST_P(IniFileLookup, AnswersAsTheFileSays) {
    const IniCase& c = GetParam();
    std::string dir = testsupport::makeScratchDir("ini");
    ASSERT_FALSE(dir.empty());
    std::string path = dir + "/Main.ini";
    ASSERT_TRUE(testsupport::writeFile(path, c.bytes));

    txIniFile settings(path.c_str());
    // Holds for the empty file as well: having no values is not a failure to read.
    EXPECT_TRUE(settings.opened());
    EXPECT_TRUE(settings.readable());
    for (const Lookup& lookup : c.lookups) {
        EXPECT_EQ(settings.GetValue(lookup.name), lookup.expected) << "name \"" << lookup.name << "\"";
        EXPECT_TRUE(settings.ValueEquals(lookup.name, lookup.expected.c_str())) << lookup.name;
        // The comparison is exact. For the value " none", with its extra space, ValueEquals
        // against "none" must be false.
        EXPECT_EQ(settings.ValueEquals(lookup.name, "none"), lookup.expected == "none") << lookup.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, IniFileLookup, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<IniCase>& info) { return info.param.label; });

TEST(IniFile, MissingFileAnswersNotReadForEveryName) {
    std::string dir = testsupport::makeScratchDir("ini");
    ASSERT_FALSE(dir.empty());
    txIniFile settings((dir + "/Main.ini").c_str());
    EXPECT_FALSE(settings.opened());
    EXPECT_FALSE(settings.readable());
    for (const char* name : {"Use Phong", "Use Antialiasing", "Antialiasing Power", "Use CSG", ""}) {
        // This answer is not "none", so a caller that only compares with "none" does not see the
        // feature as switched off when the file is missing.
        EXPECT_EQ(settings.GetValue(name), "AllowRead==0") << name;
        EXPECT_FALSE(settings.ValueEquals(name, "none")) << name;
    }
}

// The committed settings of the viewer's working directory switch every feature on.
TEST(IniFile, CommittedSettingsHoldAllFourEntries) {
    // The macro is a string literal joined to the path at compile time. The test reads the file in
    // the source tree itself, so editing bin/Main.ini can make it fail.
    txIniFile settings(ORVALIS_SOURCE_DIR "/bin/Main.ini");
    ASSERT_TRUE(settings.readable());
    EXPECT_EQ(settings.GetValue("Use Phong"), "1");
    EXPECT_EQ(settings.GetValue("Use Antialiasing"), "1");
    EXPECT_EQ(settings.GetValue("Antialiasing Power"), "4");
    EXPECT_EQ(settings.GetValue("Use CSG"), "1");
}

}  // namespace
