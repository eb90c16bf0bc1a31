// What the window is asked for, and whether the accumulation object is linked, for each choice of
// the command line against the settings. Without the option the settings decide as the design
// says, with multisampling only as the stand-in for a missing accumulation buffer.
#include "app/AntialiasingChoice.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Method = ViewerOptions::Antialiasing;

struct ChoiceCase {
    Method option;
    bool useAntialiasing;
    bool accumulation;
    int multisampleLimit;
    std::optional<bool> linked;
};

TEST(AntialiasingChoice, FollowsTheCommandLineElseTheSettings) {
    const ChoiceCase cases[] = {
        {Method::Settings, true, true, 8, std::nullopt},
        {Method::Settings, false, true, 0, std::nullopt},
        {Method::Accumulation, false, true, 0, true},
        {Method::Accumulation, true, true, 0, true},
        {Method::Multisample, false, false, 8, false},
        {Method::Multisample, true, false, 8, false},
        {Method::Off, true, true, 0, false},
    };
    for (const ChoiceCase& c : cases) {
        const AntialiasingChoice choice = chooseAntialiasing(c.option, c.useAntialiasing, 8);
        SCOPED_TRACE(static_cast<int>(c.option) * 2 + c.useAntialiasing);
        EXPECT_EQ(choice.request.accumulation, c.accumulation);
        EXPECT_EQ(choice.request.multisampleLimit, c.multisampleLimit);
        EXPECT_EQ(choice.linked, c.linked);
    }
}

}  // namespace
