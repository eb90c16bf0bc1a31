/*
 * Checks how chooseDataLocation turns a set of facts about the disk into a kind, a working
 * directory and a log path, and how missingDataMessage words a failure. The facts are plain values
 * filled in by factsOf from a table row, so the tests create no files and the paths are made up.
 * The parameterised test runs the whole table, and the later tests pick single rows by index and
 * change or print them.
 */
#include "app/DataLocation.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Kind = DataLocation::Kind;

// The four flags are the input and the last three fields the expected result. An empty
// workingDirectory is what the Design and Missing rows expect.
struct LocationCase {
    const char* label;
    bool hasSettings;
    bool hasResources;
    bool hasProgramTree;
    bool hasInstalledData;
    Kind kind;
    const char* workingDirectory;
    const char* logPath;
};

// Either file of the design's layout keeps the design's behaviour, whatever else is there; then the
// tree around the program, then the installed data.
const LocationCase kLocationCases[] = {
    {"DesignLayout", true, true, true, true, Kind::Design, "", "../Log/Main.log"},
    {"SettingsOnly", true, false, true, true, Kind::Design, "", "../Log/Main.log"},
    {"ResourcesOnly", false, true, true, true, Kind::Design, "", "../Log/Main.log"},
    {"NeitherInstalled", false, false, false, true, Kind::Installed, "/opt/o/share/orvalis/bin",
     "/state/orvalis/Main.log"},
    {"NeitherNothingInstalled", false, false, false, false, Kind::Missing, "", "../Log/Main.log"},
    {"ProgramInABuildTree", false, false, true, false, Kind::ProgramTree, "/src/orvalis/bin", "../Log/Main.log"},
    {"ProgramTreeBeforeInstalled", false, false, true, true, Kind::ProgramTree, "/src/orvalis/bin",
     "../Log/Main.log"},
};

// The paths are the same for each row and are set even when their flag is false, so a result that
// used a path without looking at its flag would fail the table.
DataFacts factsOf(const LocationCase& c) {
    DataFacts facts;
    facts.workingDirectory = "/home/user/somewhere";
    facts.hasSettings = c.hasSettings;
    facts.hasResources = c.hasResources;
    facts.programTree = "/src/orvalis";
    facts.hasProgramTree = c.hasProgramTree;
    facts.installedData = "/opt/o/share/orvalis";
    facts.hasInstalledData = c.hasInstalledData;
    facts.stateFolder = "/state/orvalis";
    return facts;
}

class DataLocationChoice : public ::testing::TestWithParam<LocationCase> {};

TEST_P(DataLocationChoice, FollowsTheLayoutFound) {
    DataLocation location = chooseDataLocation(factsOf(GetParam()));
    EXPECT_EQ(location.kind, GetParam().kind);
    EXPECT_EQ(location.workingDirectory, GetParam().workingDirectory);
    EXPECT_EQ(location.logPath, GetParam().logPath);
}

// The labels become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, DataLocationChoice, ::testing::ValuesIn(kLocationCases),
                         [](const ::testing::TestParamInfo<LocationCase>& info) { return info.param.label; });

// No state folder, or one whose log path the log would cut to another name: no log.
TEST(DataLocation, InstalledWithoutAUsableStateFolderHasNoLog) {
    // "/Main.log" has 9 characters, so the folder gets 245 and the whole path exactly 254, the
    // longest that is still accepted. One more 's' makes 255, and the expected log path is empty.
    const std::string longest(254 - std::string("/Main.log").size(), 's');
    const struct {
        std::string stateFolder;
        std::string logPath;
    } cases[] = {{"", ""}, {longest, longest + "/Main.log"}, {longest + "s", ""}};
    for (const auto& c : cases) {
        // Row 3 is NeitherInstalled, where only the installed data exists. The index depends on
        // the order of the table.
        DataFacts facts = factsOf(kLocationCases[3]);
        facts.stateFolder = c.stateFolder;
        DataLocation location = chooseDataLocation(facts);
        EXPECT_EQ(location.kind, Kind::Installed);
        // The folder's length tells the three cases apart in a failure: 0, 245 or 246.
        EXPECT_EQ(location.logPath, c.logPath) << c.stateFolder.size();
    }
}

TEST(DataLocation, MessageSaysWhatWhereAndHow) {
    // Row 4 has no flag set. The message must still name the working directory, the program tree
    // and the installed folder, all taken from the facts.
    EXPECT_EQ(missingDataMessage(factsOf(kLocationCases[4])),
              "orvalis: neither Main.ini nor ../Resources/ found in /home/user/somewhere, nor bin/Main.ini "
              "with Resources/ in /src/orvalis, and no installed data in /opt/o/share/orvalis; start the viewer from the bin/ folder of its source tree "
              "(cd bin && ../build/orvalis) or with ./run.sh");
}

}  // namespace
