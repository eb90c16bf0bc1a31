/*
 * Checks how a command line is turned into an action, a set of options and a text. Each table row
 * is parsed against a made-up start folder, and the test first compares the action and then
 * branches on it: a run is handed to the row's own check, help and version compare the text, and
 * an error must contain the row's part of the message. Rules that hold for all error texts are
 * checked once in that branch, so a new error row gets them without further code.
 */
#include "app/ViewerOptions.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace {

using Action = ParsedCommandLine::Action;

// The arguments leave out the program name, so the first entry is already a real argument.
struct OptionCase {
    const char* label;
    std::vector<const char*> arguments;
    Action action;
    // Run: checks the options. Error: the text must hold this part (and name --help).
    std::function<void(const ViewerOptions&)> check;
    // Used only when the action is Error; the other rows leave it empty.
    std::string errorPart;
};

std::ostream& operator<<(std::ostream& out, const OptionCase& c) { return out << c.label; }

// Relative file names are resolved against this folder and tidied: "models/Box.OBJ" becomes
// "/start/here/models/Box.OBJ" and "../other.ini" becomes "/start/other.ini". Absolute names
// ignore it.
const std::string kFolder = "/start/here";

// Has the signature of OptionCase::check, so rows can name it directly. It serves both the empty
// command line and a lone "--", which must leave the options untouched.
void isDefault(const ViewerOptions& o) {
    EXPECT_TRUE(o.model.empty());
    EXPECT_TRUE(o.texture.empty());
    EXPECT_EQ(o.up, ViewerOptions::UpAxis::FromExtension);
    EXPECT_TRUE(o.settings.empty());
    EXPECT_FALSE(o.camera);
    EXPECT_FALSE(o.window);
    EXPECT_TRUE(o.screenshot.empty());
    EXPECT_EQ(o.frames, 60);
    EXPECT_EQ(o.backdrop, ViewerOptions::Backdrop::Scene);
    EXPECT_FALSE(o.watch);
    EXPECT_EQ(o.antialiasing, ViewerOptions::Antialiasing::Settings);
}

// The first three numbers are the red, green and blue of the top and the last three those of the
// bottom. The backdrop must be plain as well, since a background is refused over the scene.
void expectColours(const ViewerOptions& o, std::array<float, 6> wanted) {
    EXPECT_EQ(o.backdrop, ViewerOptions::Backdrop::Plain);
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(o.background.top[c], wanted[static_cast<size_t>(c)], 1e-6) << c;
        EXPECT_NEAR(o.background.bottom[c], wanted[static_cast<size_t>(3 + c)], 1e-6) << c;
    }
}

// Rows are independent, so their order matters only for reading. Some show which rule wins:
// "--window big -h" gives help although "big" is no size, and after "--" the text "--window"
// counts as a second model and is refused as such. A single hex colour fills both ends, so
// "#FF8000" expects 1, 128/255, 0 twice. Options that only make sense with another one, such as
// --up without a model or --frames without --screenshot, are errors and are not silently ignored.
const OptionCase kCases[] = {
    {"NoArgumentsChangesNothing", {}, Action::Run, isDefault, ""},
    {"Help", {"--help"}, Action::Help, nullptr, ""},
    {"ShortHelp", {"-h"}, Action::Help, nullptr, ""},
    {"HelpWinsOverABadValue", {"--window", "big", "-h"}, Action::Help, nullptr, ""},
    {"Version", {"--version"}, Action::Version, nullptr, ""},
    {"RelativeModelFromTheStartFolder", {"models/Box.OBJ"}, Action::Run,
     [](const ViewerOptions& o) { EXPECT_EQ(o.model, "/start/here/models/Box.OBJ"); }, ""},
    {"AbsoluteModelKept", {"/data/../data/a.3ds"}, Action::Run,
     [](const ViewerOptions& o) { EXPECT_EQ(o.model, "/data/a.3ds"); }, ""},
    {"TextureAndUp", {"m.ase", "--texture", "skin.png", "--up", "Y"}, Action::Run,
     [](const ViewerOptions& o) {
         // The texture is resolved against the start folder, not against the folder of the model.
         EXPECT_EQ(o.texture, "/start/here/skin.png");
         // The axis was given as a capital "Y", so the value is matched without regard to case.
         EXPECT_EQ(o.up, ViewerOptions::UpAxis::Y);
     }, ""},
    {"UpZWithEquals", {"m.obj", "--up=z"}, Action::Run,
     [](const ViewerOptions& o) { EXPECT_EQ(o.up, ViewerOptions::UpAxis::Z); }, ""},
    {"Settings", {"--settings", "../other.ini"}, Action::Run,
     [](const ViewerOptions& o) { EXPECT_EQ(o.settings, "/start/other.ini"); }, ""},
    {"CameraOfThreeNumbers", {"--camera", "15,4,-35"}, Action::Run,
     [](const ViewerOptions& o) {
         // The assertion guards the dereferences below. It returns only from this lambda, not from
         // the test that calls it.
         ASSERT_TRUE(o.camera);
         EXPECT_FLOAT_EQ(o.camera->position[2], -35);
         // With only three numbers the angles are not left unset: yaw and pitch are 0.
         EXPECT_FLOAT_EQ(o.camera->yaw, 0);
         EXPECT_FLOAT_EQ(o.camera->pitch, 0);
     }, ""},
    {"CameraWithYawAndPitch", {"--camera", "15,4,-35,-0.3,-7"}, Action::Run,
     [](const ViewerOptions& o) {
         ASSERT_TRUE(o.camera);
         // The fourth number is the yaw and the fifth the pitch. A pitch of -7 passes here, while
         // 91 is refused in a later row.
         EXPECT_FLOAT_EQ(o.camera->yaw, -0.3f);
         EXPECT_FLOAT_EQ(o.camera->pitch, -7);
     }, ""},
    {"Window", {"--window", "800X600"}, Action::Run,
     [](const ViewerOptions& o) {
         ASSERT_TRUE(o.window);
         // The capital X of "800X600" separates the numbers like a small one. In the same way
         // "0x600" is a width of 0 and a height of 600, not a hexadecimal number, and is refused
         // for its zero.
         EXPECT_EQ(o.window->width, 800);
         EXPECT_EQ(o.window->height, 600);
     }, ""},
    {"ScreenshotWithFrames", {"--screenshot", "out/pic.PNG", "--frames", "5"}, Action::Run,
     [](const ViewerOptions& o) {
         // The required .png ending is accepted in capitals, and the name keeps the spelling it
         // was given.
         EXPECT_EQ(o.screenshot, "/start/here/out/pic.PNG");
         EXPECT_EQ(o.frames, 5);
     }, ""},
    {"PlainBackdropWithItsDefaults", {"m.obj", "--backdrop", "Plain"}, Action::Run,
     [](const ViewerOptions& o) { expectColours(o, {0.36f, 0.40f, 0.46f, 0.10f, 0.11f, 0.13f}); }, ""},
    {"BackgroundOfTwoNumberColours", {"m.obj", "--backdrop", "plain", "--background", "1,0.5,0,0,0,0.25"}, Action::Run,
     [](const ViewerOptions& o) { expectColours(o, {1, 0.5f, 0, 0, 0, 0.25f}); }, ""},
    {"BackgroundOfOneHexColourFillsIt", {"m.obj", "--backdrop", "plain", "--background", "#FF8000"}, Action::Run,
     [](const ViewerOptions& o) { expectColours(o, {1, 128 / 255.0f, 0, 1, 128 / 255.0f, 0}); }, ""},
    {"BackgroundOfTwoHexColours", {"m.obj", "--backdrop", "plain", "--background", "#000000,#ffffff"}, Action::Run,
     [](const ViewerOptions& o) { expectColours(o, {0, 0, 0, 1, 1, 1}); }, ""},
    {"SceneBackdropAndWatch", {"m.obj", "--backdrop", "scene", "--watch"}, Action::Run,
     [](const ViewerOptions& o) {
         // Scene is the default too, so what this row adds is that naming it together with a model
         // is accepted. --watch takes no value.
         EXPECT_EQ(o.backdrop, ViewerOptions::Backdrop::Scene);
         EXPECT_TRUE(o.watch);
     }, ""},
    {"BackdropWithoutModel", {"--backdrop", "plain"}, Action::Error, nullptr, "--backdrop: applies to a MODEL"},
    {"BackgroundWithoutModel", {"--background", "#000000"}, Action::Error, nullptr, "--background: applies to a MODEL"},
    {"WatchWithoutModel", {"--watch"}, Action::Error, nullptr, "--watch: applies to a MODEL"},
    {"BackdropUnknown", {"m.obj", "--backdrop", "sky"}, Action::Error, nullptr, "expected scene or plain, got 'sky'"},
    {"BackgroundOverTheScene", {"m.obj", "--background", "#000000"}, Action::Error, nullptr, "applies to --backdrop plain"},
    {"BackgroundMixed", {"m.obj", "--backdrop", "plain", "--background", "#000000,1,1,1"}, Action::Error, nullptr,
     "not mixed"},
    {"BackgroundOutOfRange", {"m.obj", "--backdrop", "plain", "--background", "1,2,0"}, Action::Error, nullptr,
     "got '1,2,0'"},
    {"BackgroundOfFourNumbers", {"m.obj", "--backdrop", "plain", "--background", "1,1,1,1"}, Action::Error, nullptr,
     "got '1,1,1,1'"},
    {"BackgroundShortHex", {"m.obj", "--backdrop", "plain", "--background", "#fff"}, Action::Error, nullptr,
     "got '#fff'"},
    {"AntialiasingMultisample", {"--antialiasing", "Multisample"}, Action::Run,
     [](const ViewerOptions& o) { EXPECT_EQ(o.antialiasing, ViewerOptions::Antialiasing::Multisample); }, ""},
    {"AntialiasingOff", {"--antialiasing=off"}, Action::Run,
     [](const ViewerOptions& o) { EXPECT_EQ(o.antialiasing, ViewerOptions::Antialiasing::Off); }, ""},
    {"AntialiasingUnknown", {"--antialiasing", "fxaa"}, Action::Error, nullptr,
     "--antialiasing: expected accumulation, multisample or off, got 'fxaa'"},
    {"DoubleDashEndsTheOptions", {"--window", "800x600", "--", "-odd.obj"}, Action::Run,
     [](const ViewerOptions& o) {
         // After "--" a leading dash no longer marks an option, so this is a file name. The window
         // set before the "--" must survive.
         EXPECT_EQ(o.model, "/start/here/-odd.obj");
         ASSERT_TRUE(o.window);
     }, ""},
    {"DoubleDashAlone", {"--"}, Action::Run, isDefault, ""},
    {"DoubleDashThenADoubleDashModel", {"--", "--"}, Action::Run,
     [](const ViewerOptions& o) { EXPECT_EQ(o.model, "/start/here/--"); }, ""},
    {"OptionAfterDoubleDashIsAModel", {"a.obj", "--", "--window"}, Action::Error, nullptr,
     "unexpected argument '--window'"},
    {"PathsKeepColonsAndBackslashes", {"a\\b:c/scene:v2.obj"}, Action::Run,
     [](const ViewerOptions& o) { EXPECT_EQ(o.model, "/start/here/a\\b:c/scene:v2.obj"); }, ""},
    {"UnknownOption", {"--fullscreen"}, Action::Error, nullptr, "unknown option '--fullscreen'"},
    {"UnknownShortOption", {"-x"}, Action::Error, nullptr, "unknown option '-x'"},
    {"SecondModel", {"a.obj", "b.obj"}, Action::Error, nullptr, "unexpected argument 'b.obj'"},
    {"MissingValue", {"--window"}, Action::Error, nullptr, "--window"},
    {"WindowNotASize", {"--window", "800"}, Action::Error, nullptr, "--window: expected WIDTHxHEIGHT"},
    {"WindowOfZero", {"--window", "0x600"}, Action::Error, nullptr, "got '0x600'"},
    {"WindowNegative", {"--window=-8x600"}, Action::Error, nullptr, "--window"},
    {"WindowTooLarge", {"--window", "99999x600"}, Action::Error, nullptr, "got '99999x600'"},
    {"CameraTooFewNumbers", {"--camera", "1,2"}, Action::Error, nullptr, "--camera: expected X,Y,Z"},
    {"CameraNotANumber", {"--camera", "1,2,z"}, Action::Error, nullptr, "got '1,2,z'"},
    {"CameraNotFinite", {"--camera", "1,2,inf"}, Action::Error, nullptr, "got '1,2,inf'"},
    {"CameraOutsideTheBox", {"--camera", "15,1,0"}, Action::Error, nullptr, "must lie within"},
    {"CameraPitchTooSteep", {"--camera", "15,4,0,0,91"}, Action::Error, nullptr, "pitch"},
    {"UpNotAnAxis", {"m.obj", "--up", "x"}, Action::Error, nullptr, "--up: expected y or z, got 'x'"},
    {"TextureWithoutModel", {"--texture", "skin.png"}, Action::Error, nullptr, "--texture: applies to a MODEL"},
    {"UpWithoutModel", {"--up", "z"}, Action::Error, nullptr, "--up: applies to a MODEL"},
    {"FramesWithoutScreenshot", {"--frames", "3"}, Action::Error, nullptr, "--frames: applies to --screenshot"},
    {"FramesZero", {"--screenshot", "a.png", "--frames", "0"}, Action::Error, nullptr, "got '0'"},
    {"FramesNotANumber", {"--screenshot", "a.png", "--frames", "3x"}, Action::Error, nullptr, "got '3x'"},
    {"ScreenshotNotPng", {"--screenshot", "a.jpg"}, Action::Error, nullptr, "must end in .png"},
    {"EmptyModelName", {""}, Action::Error, nullptr, "MODEL: the file name is empty"},
    {"ControlCharactersStayOnOneLine", {"m.obj", "--up", "y\nz"}, Action::Error, nullptr, "got 'y?z'"},
};

class ViewerOptionsTest : public ::testing::TestWithParam<OptionCase> {};

TEST_P(ViewerOptionsTest, Parses) {
    const OptionCase& c = GetParam();
    // The count and pointer stand for argc and argv without the program name. For the row without
    // arguments the count is 0 and the pointer may be null, so the parser must not read through
    // it.
    ParsedCommandLine parsed =
        parseViewerOptions(static_cast<int>(c.arguments.size()), c.arguments.data(), kFolder);
    // Must be an ASSERT: a Help, Version or Error row has an empty check, and calling an empty
    // std::function throws. The parser's text is added so that an unexpected refusal shows its
    // reason.
    ASSERT_EQ(static_cast<int>(parsed.action), static_cast<int>(c.action)) << parsed.text;
    switch (c.action) {
        case Action::Run: c.check(parsed.options); break;
        case Action::Help:
            // Every option and the new keys are in the usage.
            for (const char* part : {"--help", "--version", "MODEL", "--texture", "--up", "--settings", "--camera",
                                     "--window", "--screenshot", "--frames", "--backdrop", "--background",
                                     "--watch", "Escape", "wheel", "F1", "F2", "F3", "F4", "F5", "F6", "F11", "F12",
                                     "right drag"})
                EXPECT_NE(parsed.text.find(part), std::string::npos) << part;
            break;
        // The macro is a string literal joined with its neighbours, and the comparison is exact,
        // including the single line break at the end.
        case Action::Version: EXPECT_EQ(parsed.text, "orvalis " ORVALIS_VERSION "\n"); break;
        case Action::Error:
            // Only a part of the message is compared, so its other wording can change without
            // touching the table.
            EXPECT_NE(parsed.text.find(c.errorPart), std::string::npos) << parsed.text;
            // Searching backwards from position 0 can match only at the start, so this tests that
            // the text begins with the prefix.
            EXPECT_EQ(parsed.text.rfind("orvalis: ", 0), 0u) << parsed.text;
            EXPECT_NE(parsed.text.find("--help"), std::string::npos) << parsed.text;
            // An argument quoted in the message could bring in its own line break. The row with
            // "y\nz" expects it to be shown as 'y?z', which keeps the message on one line.
            EXPECT_EQ(parsed.text.find('\n'), std::string::npos) << "one line: " << parsed.text;
            break;
    }
}

// Each label becomes a test name, so a new row needs a label that is unique in the table and has
// no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, ViewerOptionsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<OptionCase>& info) { return std::string(info.param.label); });

}  // namespace
