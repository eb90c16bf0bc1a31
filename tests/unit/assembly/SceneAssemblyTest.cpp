// The demonstration scene as the settings assemble it: which objects enter the engine's chain, in
// which order and with which pass modes, the antialiasing object's sample count, and the fixed
// materials and placements of the ground and the sofa. Nothing here needs a GL context: the objects
// create their GL resources in Init, which these tests never run.
#include "app/SceneAssembly.h"
#include "app/txApplication.h"
#include "app/txIniFile.h"
#include "engine/txEngine.h"
#include "objects/txObj_Antialias.h"
#include "app/OwnModel.h"
#include "objects/txObj_Model.h"
#include "objects/txObj_ModelCameras.h"
#include "objects/txObj_OwnModel.h"
#include "objects/txObj_PlainBackdrop.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Link = std::pair<std::string, int>;  // object name, pass mode

// An application with its scene assembled from a settings text (none: no settings file).
class AssembledScene {
public:
    // Builds the scene in a scratch folder of its own. With no settings text the file is never
    // written, yet txIniFile still gets its path, so a missing file can be told apart from one
    // whose entries say none.
    explicit AssembledScene(const std::optional<std::string>& mainIni, const DisplayBuffers& buffers = {},
                            OwnModel* ownModel = nullptr) {
        folder_ = testsupport::makeScratchDir("assembly");
        std::string iniPath = folder_ + "/Main.ini";
        if (mainIni) testsupport::writeFile(iniPath, *mainIni);
        logPath_ = folder_ + "/Main.log";
        // The log path is a member, so the characters passed here stay valid until after the
        // destructor has deleted the engine.
        engine_ = new txEngine(logPath_.c_str());
        settings_ = new txIniFile(iniPath.c_str());
        // The application must know its engine and settings before AssembleScene runs. It shares
        // these pointers with the fixture, which deletes them through its own members.
        app.engine = engine_;
        app.settings = settings_;
        AssembleScene(app, *engine_, *settings_, buffers, ownModel);
    }
    // Releases the chained heap objects first, then the settings and the engine they were
    // assembled with. Objects held by value in the application, such as phong and sky, must not be
    // deleted here. Deleting a null pointer does nothing, so an object that a scene lacks needs no
    // check.
    ~AssembledScene() {
        delete app.modelCameras;
        delete app.backdrop;
        delete app.ground;
        delete app.sofa;
        delete app.antialiasing;
        delete settings_;
        delete engine_;
        // The folder goes last, once the engine that was given a log path in it is gone. The
        // error_code overload reports a failure there instead of throwing, which in a destructor
        // would end the whole test program.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    // A copy would hold the same raw pointers and delete them a second time.
    AssembledScene(const AssembledScene&) = delete;
    AssembledScene& operator=(const AssembledScene&) = delete;

    // Names an object by its address, not by its type, so an object of the right class that is not
    // the application's own comes out as "unknown". A model from the command line is reported as
    // "sofa", because it stands in that member.
    std::string nameOf(const txObject* object) const {
        if (object == engine_->first) return "sentinel";
        if (object == &app.phong) return "Phong";
        if (object == app.antialiasing) return "antialiasing";
        if (object == &app.collisionActor) return "collision actor";
        if (object == &app.cameraMotion) return "camera motion";
        if (object == &app.sky) return "sky";
        if (object == &app.sphere) return "sphere";
        if (object == app.ground) return "ground";
        if (object == app.sofa) return "sofa";
        if (object == &app.csgCube) return "CSG cube";
        if (object == app.modelCameras) return "model cameras";
        if (object == app.backdrop) return "plain backdrop";
        return "unknown";
    }

    // The chain from the sentinel forward, with every link checked both ways.
    std::vector<Link> chain() const {
        // Returns the links even when a check fails, so a broken chain still shows its full order
        // in the comparison. The checks are EXPECT ones because googletest's ASSERT macros return
        // without a value and cannot be used in a function with a result.
        std::vector<Link> links;
        // Starting from null requires the sentinel to have no predecessor.
        const txObject* previous = nullptr;
        for (const txObject* object = engine_->first; object; object = object->next) {
            EXPECT_EQ(object->prev, previous) << nameOf(object);
            // The sentinel is exempt from the world check; the objects linked behind it must share
            // the engine's world.
            if (object != engine_->first) {
                EXPECT_EQ(object->world, engine_->world) << nameOf(object);
            }
            links.emplace_back(nameOf(object), object->mode);
            previous = object;
        }
        // After the walk, previous is the final object reached, so this catches an engine whose
        // last pointer was not moved along when an object was appended.
        EXPECT_EQ(engine_->last, previous);
        return links;
    }

    // Lets a test ask AntialiasingSamples about the very settings the scene was assembled from.
    const txIniFile& settings() const { return *settings_; }

    txApplication app;

private:
    std::string folder_;
    std::string logPath_;
    txEngine* engine_ = nullptr;
    txIniFile* settings_ = nullptr;
};

// One settings text and what must come of it. The label also becomes part of the test's name, so
// it has to be unique and made of characters googletest accepts there.
struct SettingsCase {
    const char* label;
    std::optional<std::string> mainIni;
    // The expected chain, sentinel included.
    std::vector<Link> chain;
    int samples;          // what AntialiasingSamples reads
    int antialiasMode;    // the antialiasing object's mode, linked or not
    int antialiasCount;   // its sample count (0 when unsupported)
};

// Googletest prints parameters through this operator, so a failure shows the label instead of a
// dump of the whole case.
std::ostream& operator<<(std::ostream& out, const SettingsCase& c) { return out << c.label; }

// These chains are initialised at run time, from top to bottom, and the case tables copy them.
// Each chain must therefore stand above the table that uses it, or the table would copy a vector
// not yet built.
const std::vector<Link> kFullChain = {
    {"sentinel", 5}, {"Phong", 1},  {"antialiasing", 1}, {"collision actor", 0}, {"camera motion", 0},
    {"sky", 0},      {"sphere", 3}, {"ground", 3},       {"sofa", 3},            {"CSG cube", 0}};
// The seven links present in every settings case. The three that the switches control, Phong,
// antialiasing and the CSG cube, are absent.
const std::vector<Link> kBareChain = {{"sentinel", 5}, {"collision actor", 0}, {"camera motion", 0}, {"sky", 0},
                                      {"sphere", 3},   {"ground", 3},          {"sofa", 3}};
// Antialiasing comes straight after the sentinel here; when Phong is on as well, Phong goes
// between them.
const std::vector<Link> kAntialiasedChain = {{"sentinel", 5}, {"antialiasing", 1}, {"collision actor", 0},
                                             {"camera motion", 0}, {"sky", 0}, {"sphere", 3},
                                             {"ground", 3}, {"sofa", 3}};
// The order of kAntialiasedChain, with antialiasing in mode 5: an unsupported power does not
// unlink the object, it only changes its mode.
const std::vector<Link> kInactiveAntialiasChain = {{"sentinel", 5}, {"antialiasing", 5}, {"collision actor", 0},
                                                   {"camera motion", 0}, {"sky", 0}, {"sphere", 3},
                                                   {"ground", 3}, {"sofa", 3}};
// Without a file, Phong and the cube are linked as if switched on, while antialiasing is linked in
// mode 5 because the sample count reads as 0.
const std::vector<Link> kNoIniChain = {
    {"sentinel", 5}, {"Phong", 1},  {"antialiasing", 5}, {"collision actor", 0}, {"camera motion", 0},
    {"sky", 0},      {"sphere", 3}, {"ground", 3},       {"sofa", 3},            {"CSG cube", 0}};

// Within an existing file, a switch that is missing or says none leaves its object out, while a
// power that is missing or says none reads as 4. Power 5 shows how the last three columns differ:
// 5 is read from the settings, but the object goes to mode 5 with a count of 0.
const SettingsCase kSettingsCases[] = {
    {"EverySwitchOn", "Use Phong 1;\nUse Antialiasing 1;\nAntialiasing Power 4;\nUse CSG 1;\n", kFullChain, 4, 1, 4},
    {"EverySwitchNone", "Use Phong none;\nUse Antialiasing none;\nAntialiasing Power none;\nUse CSG none;\n",
     kBareChain, 4, 1, 4},
    {"PowerEightWithAntialiasing", "Antialiasing Power 8;\nUse Antialiasing 1;\n", kAntialiasedChain, 8, 1, 8},
    {"PowerNoneGivesFour", "Antialiasing Power none;\nUse Antialiasing 1;\n", kAntialiasedChain, 4, 1, 4},
    {"PowerMissingGivesFour", "Use Antialiasing 1;\n", kAntialiasedChain, 4, 1, 4},
    {"UnsupportedPowerIsInactive", "Antialiasing Power 5;\nUse Antialiasing 1;\n", kInactiveAntialiasChain, 5, 5,
     0},
    {"PowerSixteen", "Antialiasing Power 16;\nUse Antialiasing yes;\n", kAntialiasedChain, 16, 1, 16},
    {"PowerIsMadeWhenNotLinked", "Antialiasing Power 2;\n", kBareChain, 2, 1, 2},
    {"NoSettingsFileSwitchesEverythingOnWithoutSamples", std::nullopt, kNoIniChain, 0, 5, 0},
};

class SceneAssemblySettings : public ::testing::TestWithParam<SettingsCase> {};

// Checks the antialiasing object directly as well as through the chain, since it is made even when
// it is not linked: with only "Antialiasing Power 2" the chain is bare, yet the object has mode 1
// and count 2.
TEST_P(SceneAssemblySettings, LinksTheChainAsTheSettingsSay) {
    const SettingsCase& c = GetParam();
    AssembledScene scene(c.mainIni);
    EXPECT_EQ(scene.chain(), c.chain);

    // Stops the test here if the object is missing, as the next lines read through the pointer.
    ASSERT_NE(scene.app.antialiasing, nullptr);
    EXPECT_EQ(scene.app.antialiasing->mode, c.antialiasMode);
    EXPECT_EQ(scene.app.antialiasing->count, c.antialiasCount);
    // The sample offsets exist exactly when the count is not 0.
    EXPECT_EQ(scene.app.antialiasing->offsets == nullptr, c.antialiasCount == 0);
    EXPECT_EQ(AntialiasingSamples(scene.settings()), c.samples);
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneAssemblySettings, ::testing::ValuesIn(kSettingsCases),
                         [](const auto& info) { return std::string(info.param.label); });

// One set of display buffers and the chain it allows, with the same settings text for all cases.
struct BuffersCase {
    const char* label;
    // Initialised in the order alpha, accumulation, stencil, as the labels of the table show; an
    // empty initialiser gives the same chain as a display with all three.
    DisplayBuffers buffers;
    std::vector<Link> chain;
    int antialiasMode;
};

std::ostream& operator<<(std::ostream& out, const BuffersCase& c) { return out << c.label; }

// The full chain without the cube, which is left out altogether when there is no stencil buffer.
const std::vector<Link> kNoCsgChain = {
    {"sentinel", 5}, {"Phong", 1},  {"antialiasing", 1}, {"collision actor", 0}, {"camera motion", 0},
    {"sky", 0},      {"sphere", 3}, {"ground", 3},       {"sofa", 3}};
// The cube stays and antialiasing drops to mode 5. The links equal those of kNoIniChain, but here
// the cause is the display and not a sample count of 0.
const std::vector<Link> kNoAccumulationChain = {
    {"sentinel", 5}, {"Phong", 1},  {"antialiasing", 5}, {"collision actor", 0}, {"camera motion", 0},
    {"sky", 0},      {"sphere", 3}, {"ground", 3},       {"sofa", 3},            {"CSG cube", 0}};
const std::vector<Link> kNeitherChain = {
    {"sentinel", 5}, {"Phong", 1},  {"antialiasing", 5}, {"collision actor", 0}, {"camera motion", 0},
    {"sky", 0},      {"sphere", 3}, {"ground", 3},       {"sofa", 3}};

// Every switch on, on displays that lack a buffer: what needs it is left out or made inactive.
const BuffersCase kBuffersCases[] = {
    {"AllBuffers", {}, kFullChain, 1},
    {"NoAlpha", {false, true, true}, kFullChain, 1},
    {"NoAccumulationMakesAntialiasingInactive", {true, false, true}, kNoAccumulationChain, 5},
    {"NoStencilLeavesTheCubeOut", {true, true, false}, kNoCsgChain, 1},
    {"NeitherAccumulationNorStencil", {false, false, false}, kNeitherChain, 5},
};

class SceneAssemblyBuffers : public ::testing::TestWithParam<BuffersCase> {};

TEST_P(SceneAssemblyBuffers, LeavesOutWhatNeedsAMissingBuffer) {
    const BuffersCase& c = GetParam();
    // The text of the EverySwitchOn case, so a difference from kFullChain can only come from the
    // buffers.
    AssembledScene scene(std::string("Use Phong 1;\nUse Antialiasing 1;\nAntialiasing Power 4;\nUse CSG 1;\n"),
                         c.buffers);
    EXPECT_EQ(scene.chain(), c.chain);
    ASSERT_NE(scene.app.antialiasing, nullptr);
    EXPECT_EQ(scene.app.antialiasing->mode, c.antialiasMode);
    EXPECT_EQ(scene.app.antialiasing->offsets == nullptr, c.antialiasMode == 5);
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneAssemblyBuffers, ::testing::ValuesIn(kBuffersCases),
                         [](const auto& info) { return std::string(info.param.label); });

// Extra arguments for a command line that names a model, and the chain, camera state and box flag
// expected from them.
struct ModelCase {
    const char* label;
    std::vector<std::string> extra;  // after the model on the command line
    std::vector<Link> chain;
    bool orbiting;
    bool sceneBox;
};

std::ostream& operator<<(std::ostream& out, const ModelCase& c) { return out << c.label; }

// One model cameras link replaces both the collision actor and the camera motion, so there are
// nine links where the full chain has ten.
const std::vector<Link> kModelSceneChain = {
    {"sentinel", 5}, {"Phong", 1},  {"antialiasing", 1}, {"model cameras", 0}, {"sky", 0},
    {"sphere", 3},   {"ground", 3}, {"sofa", 3},         {"CSG cube", 0}};
// The cube is absent although the settings switch CSG on: the plain backdrop overrides that
// switch.
const std::vector<Link> kModelPlainChain = {
    {"sentinel", 5}, {"Phong", 1}, {"antialiasing", 1}, {"model cameras", 0}, {"plain backdrop", 0}, {"sofa", 3}};

// A model of the command line: the model cameras in the camera objects' place, orbiting unless
// --camera is given; on the plain backdrop no sky, sphere, ground or cube, and no camera box.
const ModelCase kModelCases[] = {
    {"OverTheScene", {}, kModelSceneChain, true, true},
    {"OverTheSceneFromTheCameraOption", {"--camera", "15,4,-10"}, kModelSceneChain, false, true},
    {"PlainBackdrop", {"--backdrop", "plain"}, kModelPlainChain, true, false},
};

class SceneAssemblyModel : public ::testing::TestWithParam<ModelCase> {};

// Takes the whole way from arguments to scene: parse the options, load the model, then assemble.
// Each stage is asserted, because the next one depends on its result.
TEST_P(SceneAssemblyModel, TheModelsChain) {
    const ModelCase& c = GetParam();
    std::vector<std::string> arguments = {testsupport::dataPath("app/figure.obj")};
    arguments.insert(arguments.end(), c.extra.begin(), c.extra.end());
    std::vector<const char*> argv;
    // The pointers refer to the strings in arguments, so they are taken only after the insert
    // above; growing that vector later would leave them dangling. The first entry is the model
    // itself, with no program name before it.
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    const ParsedCommandLine parsed = parseViewerOptions(static_cast<int>(argv.size()), argv.data(), "/");
    ASSERT_EQ(parsed.action, ParsedCommandLine::Action::Run) << parsed.text;
    // Declared before the scene, so it is destroyed after the scene that was given its address.
    OwnModel own;
    std::string reason;
    ASSERT_TRUE(loadOwnModel(parsed.options, own, reason)) << reason;
    AssembledScene scene(std::string("Use Phong 1;\nUse Antialiasing 1;\nAntialiasing Power 4;\nUse CSG 1;\n"), {},
                         &own);
    EXPECT_EQ(scene.chain(), c.chain);
    ASSERT_NE(scene.app.modelCameras, nullptr);
    EXPECT_EQ(scene.app.modelCameras->orbiting(), c.orbiting);
    ASSERT_NE(scene.app.ownModel, nullptr);
    EXPECT_EQ(scene.app.ownModel->sceneBox, c.sceneBox);
    // The own model and the sofa member are one object seen through two pointer types. That is why
    // the fixture deletes only the sofa.
    EXPECT_EQ(static_cast<txObj_Model*>(scene.app.ownModel), scene.app.sofa);
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneAssemblyModel, ::testing::ValuesIn(kModelCases),
                         [](const auto& info) { return std::string(info.param.label); });

using Colour = std::array<float, 4>;
using Triple = std::array<float, 3>;

// Copies four floats into an array, so that EXPECT_EQ compares the values; comparing the raw
// pointers would compare addresses. The source must hold at least four.
Colour colourOf(const float* values) { return {values[0], values[1], values[2], values[3]}; }
Triple tripleOf(const float* values) { return {values[0], values[1], values[2]}; }

struct PlacementCase {
    const char* label;
    // A pointer to member, because the table is built before any application exists; the test
    // applies it to the scene it has just assembled.
    txObj_Model* txApplication::*object;
    const char* modelFile;
    const char* textureFile;
    float shininess;
    Colour diffuse;
    Colour specular;
    Triple translation;
    Triple scale;
};

std::ostream& operator<<(std::ostream& out, const PlacementCase& c) { return out << c.label; }

// The ground stays at the origin in full size, while the sofa is scaled to 0.4 and moved by 9 in y
// and 60 in z. The values are compared exactly, so a change of placement in the assembly has to be
// repeated here.
const PlacementCase kPlacementCases[] = {
    {"Ground", &txApplication::ground, "../Resources/Models/Ground/Ground.obj", "../Resources/Images/Flower.jpg",
     10, {1, 1, 1, 1}, {0.5f, 0.5f, 0.2f, 1}, {0, 0, 0}, {1, 1, 1}},
    {"Sofa", &txApplication::sofa, "../Resources/Models/Sofa/Sofa.obj", "../Resources/Images/Skin.jpg", 45,
     {1, 1, 1, 1}, {0.5f, 0.1f, 0.1f, 1}, {0, 9, 60}, {0.4f, 0.4f, 0.4f}},
};

class SceneAssemblyModels : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(SceneAssemblyModels, GetTheirFilesMaterialsAndPlacements) {
    const PlacementCase& c = GetParam();
    AssembledScene scene(std::string("Use Phong 1;\n"));
    const txObj_Model* model = scene.app.*c.object;
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->modelFileName, c.modelFile);
    EXPECT_EQ(model->textureFileName, c.textureFile);
    // Assembly records the file names but loads no model yet.
    EXPECT_EQ(model->model, nullptr);

    EXPECT_EQ(model->color.shininess, c.shininess);
    EXPECT_EQ(colourOf(model->color.diffuse), c.diffuse);
    EXPECT_EQ(colourOf(model->color.specular), c.specular);
    // Everything the assembly does not set keeps the object's defaults.
    EXPECT_EQ(colourOf(model->color.ambient), (Colour{1, 1, 1, 1}));
    EXPECT_EQ(colourOf(model->color.emission), (Colour{1, 1, 1, 1}));
    EXPECT_EQ(tripleOf(model->matrix.translation), c.translation);
    EXPECT_EQ(tripleOf(model->matrix.rotation), (Triple{0, 0, 0}));
    EXPECT_EQ(tripleOf(model->matrix.scale), c.scale);
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneAssemblyModels, ::testing::ValuesIn(kPlacementCases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
