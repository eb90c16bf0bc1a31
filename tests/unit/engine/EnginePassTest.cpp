/*
 * Checks the order in which txEngine calls the objects in its chain, and how it links them and
 * logs its own construction. Recording objects write their Draw and Finish calls into a shared
 * journal, which is compared with the calls expected from one Render. Render walks the chain
 * forward and then backward, and an object's mode decides what happens to it on each walk.
 */
#include "engine/txErrorFile.h"
#include "engine/txEngine.h"
#include "engine/txWorld.h"

#include "tests/support/RecordingObject.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::RecordingObject;
using Journal = std::vector<std::string>;

// An object to put into the chain. With clearsNext set, its Draw cuts the link to the following
// object while the forward pass is running.
struct Member {
    const char* name;
    int32_t mode;
    bool clearsNext;
};

struct PassCase {
    const char* label;
    std::vector<Member> chain;
    Journal frame;  // what one Render calls, in order
};

// Going forward, modes 0, 1 and 3 draw; going backward, 1 and 2 finish and 3 draws again. In
// MixedModes the forward pass gives A, B and C, and the way back gives D.Finish, B.Draw and
// A.Finish. In the last case C is never reached, yet D still draws, because the backward pass
// starts at the end of the chain and not where the forward pass stopped.
const PassCase kPasses[] = {
    {"EmptyChainCallsNothing", {}, {}},
    {"ModeZeroDrawsForward", {{"A", 0, false}}, {"A.Draw"}},
    {"ModeOneDrawsAndFinishes", {{"A", 1, false}}, {"A.Draw", "A.Finish"}},
    {"ModeTwoOnlyFinishes", {{"A", 2, false}}, {"A.Finish"}},
    {"ModeThreeDrawsInBothPasses", {{"A", 3, false}}, {"A.Draw", "A.Draw"}},
    {"ModeFiveIsSkipped", {{"A", 5, false}}, {}},
    {"OtherModesAreSkipped", {{"A", 4, false}, {"B", -1, false}, {"C", 99, false}}, {}},
    {"NestedBracketsCloseInReverse",
     {{"A", 1, false}, {"B", 1, false}, {"C", 0, false}},
     {"A.Draw", "B.Draw", "C.Draw", "B.Finish", "A.Finish"}},
    {"MixedModes",
     {{"A", 1, false}, {"B", 3, false}, {"C", 0, false}, {"D", 2, false}, {"E", 5, false}},
     {"A.Draw", "B.Draw", "C.Draw", "D.Finish", "B.Draw", "A.Finish"}},
    {"DrawThatClearsNextEndsTheForwardPass",
     {{"A", 0, false}, {"B", 1, true}, {"C", 0, false}, {"D", 3, false}},
     {"A.Draw", "B.Draw", "D.Draw", "B.Finish"}},
};

// Lets failures print the label instead of the raw bytes of the case.
std::ostream& operator<<(std::ostream& out, const PassCase& c) { return out << c.label; }

std::string scratchLog() {
    std::string dir = testsupport::makeScratchDir("engine");
    // Without a scratch folder the engine gets a path it cannot open. The pass tests still work
    // then, as the engine also runs without a log.
    return dir.empty() ? std::string("no-such-folder/Main.log") : dir + "/Main.log";
}

class EnginePass : public ::testing::TestWithParam<PassCase> {};

TEST_P(EnginePass, RenderCallsByMode) {
    const PassCase& c = GetParam();
    txEngine engine(scratchLog().c_str());
    // Shared by all objects, so the order of calls across different objects is kept.
    Journal journal;
    std::vector<std::unique_ptr<RecordingObject>> objects;
    for (const Member& member : c.chain) {
        // The test owns the objects and the engine receives plain pointers, so they must stay
        // alive until Render is done.
        objects.push_back(std::make_unique<RecordingObject>(member.name, journal, member.clearsNext));
        engine.AddObject(objects.back().get(), member.mode);
    }
    engine.Render();
    EXPECT_EQ(journal, c.frame);
}

INSTANTIATE_TEST_SUITE_P(Modes, EnginePass, ::testing::ValuesIn(kPasses),
                         [](const ::testing::TestParamInfo<PassCase>& info) { return info.param.label; });

TEST(Engine, StartsWithTheSentinelAlone) {
    txEngine engine(scratchLog().c_str());
    ASSERT_NE(engine.first, nullptr);
    // Mode 5 is skipped in both passes, so the sentinel never adds a call of its own.
    EXPECT_EQ(engine.first->mode, 5);
    EXPECT_EQ(engine.last, engine.first);
    EXPECT_EQ(engine.cursor, engine.first);
    EXPECT_EQ(engine.first->next, nullptr);
    EXPECT_EQ(engine.world->log, engine.log);
}

// LinkObject appends an object with the mode it already has, while AddObject writes the given one.
// Both append after last, which gives first, linked, added, and both set the object's world.
TEST(Engine, LinkKeepsTheModeAndAddSetsIt) {
    txEngine engine(scratchLog().c_str());
    Journal journal;
    RecordingObject linked("A", journal), added("B", journal);
    linked.mode = 3;
    engine.LinkObject(&linked);
    engine.AddObject(&added, 1);

    EXPECT_EQ(linked.mode, 3);
    EXPECT_EQ(added.mode, 1);
    EXPECT_EQ(engine.first->next, &linked);
    EXPECT_EQ(linked.prev, engine.first);
    EXPECT_EQ(linked.next, &added);
    EXPECT_EQ(added.prev, &linked);
    EXPECT_EQ(added.next, nullptr);
    EXPECT_EQ(engine.last, &added);
    EXPECT_EQ(linked.world, engine.world);
    EXPECT_EQ(added.world, engine.world);
}

TEST(Engine, ConstructionHeadsTheLogAndRecordsItself) {
    std::string path = scratchLog();
    {
        // The inner scope ends the engine's life between the two reads. The first shows that the
        // entry is in the file while the engine still runs, the second that destruction adds
        // nothing.
        txEngine engine(path.c_str());
        EXPECT_EQ(testsupport::readFile(path),
                  "Step         |     Message head     |     Text\n"
                  "+0000000000  - txEngine.Constructor :: Done\n");
    }
    // Without a GL context there are no pending errors to drain.
    EXPECT_EQ(testsupport::readFile(path),
              "Step         |     Message head     |     Text\n"
              "+0000000000  - txEngine.Constructor :: Done\n");
}

TEST(Engine, RunsWithoutALogFolder) {
    txEngine engine("no-such-folder/Main.log");
    EXPECT_FALSE(engine.log->enabled());
    // Rendering must get through with the log disabled.
    engine.Render();
}

}  // namespace
