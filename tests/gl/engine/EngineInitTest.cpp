/*
 * Checks the fixed OpenGL state that txEngine::Init sets, the order in which it initialises the
 * chain, and what reaches the log. State is read back through small query helpers, and log files
 * are compared as whole texts, so an unexpected extra message fails too. The later tests provoke
 * OpenGL errors and follow them through DrainGLErrors, both directly and through the engine's
 * destructor. OpenGL keeps its errors until they are read, so tests that check for errors empty
 * them first.
 */
#include "engine/txErrorFile.h"
#include "engine/DrainGLErrors.h"
#include "engine/GLExtensions.h"
#include "engine/txEngine.h"
#include "engine/txWorld.h"

#include "tests/support/RecordingObject.h"
#include "tests/support/TestPaths.h"
#include "texture/TextureRegistry.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::RecordingObject;

const std::string kHeader = "Step         |     Message head     |     Text\n";
const std::string kConstructed = "+0000000000  - txEngine.Constructor :: Done\n";
const std::string kInitialised = "+0000000000  - txEngine.Init :: Done\n";

std::string scratchLog() { return testsupport::makeScratchDir("engine-gl") + "/Main.log"; }

// A light of 0 selects the general query, which works because the light names are not zero. The
// buffer holds four floats, so expected may have at most four, and only as many as it lists are
// compared.
void expectFloats(GLenum light, GLenum parameter, std::vector<float> expected) {
    float actual[4] = {};
    if (light) glGetLightfv(light, parameter, actual);
    else glGetFloatv(parameter, actual);
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(actual[i], expected[i]) << parameter << "[" << i << "]";
}

GLint integer(GLenum parameter) {
    GLint value = 0;
    glGetIntegerv(parameter, &value);
    return value;
}

TEST(EngineInit, SetsTheFixedState) {
    while (glGetError() != GL_NO_ERROR) {
    }
    // OpenGL transforms a light position by the modelview matrix in force when it is set and
    // stores the result. With the identity loaded, the position read back below equals the one
    // passed in.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    txEngine engine(scratchLog().c_str());
    engine.Init();

    EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
    // Init sets the blend function but leaves blending off, so an object that wants it only has to
    // enable it. The colour material settings below follow the same pattern.
    EXPECT_EQ(integer(GL_BLEND_SRC), GL_SRC_ALPHA);
    EXPECT_EQ(integer(GL_BLEND_DST), GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_RESCALE_NORMAL));
    EXPECT_EQ(integer(GL_COLOR_MATERIAL_FACE), GL_FRONT);
    EXPECT_EQ(integer(GL_COLOR_MATERIAL_PARAMETER), GL_AMBIENT_AND_DIFFUSE);
    EXPECT_FALSE(glIsEnabled(GL_COLOR_MATERIAL));

    expectFloats(0, GL_LIGHT_MODEL_AMBIENT, {1, 1, 1, 1});
    expectFloats(GL_LIGHT0, GL_AMBIENT, {1, 1, 1, 1});
    expectFloats(GL_LIGHT0, GL_DIFFUSE, {1, 1, 1, 1});
    expectFloats(GL_LIGHT0, GL_SPECULAR, {1, 1, 1, 1});
    expectFloats(GL_LIGHT0, GL_POSITION, {0, 100, 0, -1});
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));

    expectFloats(0, GL_FOG_COLOR, {0.5f, 0.5f, 0.5f, 0.5f});
    // In linear mode only start and end shape the fog, so the density is stored without effect.
    // The fog is half mixed in at distance 53.5: (100 - 53.5) / (100 - 7) = 0.5.
    expectFloats(0, GL_FOG_DENSITY, {0.25f});
    EXPECT_EQ(integer(GL_FOG_MODE), GL_LINEAR);
    expectFloats(0, GL_FOG_START, {7});
    expectFloats(0, GL_FOG_END, {100});
    EXPECT_TRUE(glIsEnabled(GL_FOG));

    EXPECT_EQ(integer(GL_FOG_HINT), GL_NICEST);
    EXPECT_EQ(integer(GL_POLYGON_SMOOTH_HINT), GL_NICEST);
    EXPECT_EQ(integer(GL_PERSPECTIVE_CORRECTION_HINT), GL_NICEST);
    // Covers the queries above as well as Init, since a rejected parameter name would also leave
    // an error here.
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
}

TEST(EngineInit, EmptyChainOnlySetsStateAndLogs) {
    std::string path = scratchLog();
    txEngine engine(path.c_str());
    engine.Init();
    // The engine is still alive, so both messages must already have been written to the file and
    // not wait for its destruction.
    EXPECT_EQ(testsupport::readFile(path), kHeader + kConstructed + kInitialised);
}

// Init reaches every object whatever its mode, the switched-off ones included, in chain order.
TEST(EngineInit, InitialisesEveryObjectInChainOrder) {
    std::string path = scratchLog();
    txEngine engine(path.c_str());
    std::vector<std::string> journal;
    // All five write to one journal, which is what makes their relative order visible.
    RecordingObject a("A", journal), b("B", journal), c("C", journal), d("D", journal), e("E", journal);
    engine.AddObject(&a, 1);
    engine.AddObject(&b, 5);
    engine.AddObject(&c, 3);
    engine.AddObject(&d, 2);
    engine.AddObject(&e, 0);
    engine.Init();
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Init", "B.Init", "C.Init", "D.Init", "E.Init"}));
    EXPECT_EQ(testsupport::readFile(path), kHeader + kConstructed + kInitialised);
}

// Loads a DDS image in its Init, as the first objects of the scene load their textures.
class DdsTextureObject : public txObject {
public:
    explicit DdsTextureObject(std::string path_) : path(std::move(path_)) {}
    void Init() override { texture = createTexture2D(path.c_str(), false); }

    std::string path;
    GLuint texture = 0;
};

// Reads level 0 of whichever texture is bound, so the caller must bind first. Starting at -1 keeps
// a query that wrote nothing distinct from a real 0 or GL_FALSE.
GLint levelParameter(GLenum parameter) {
    GLint value = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, parameter, &value);
    return value;
}

// Compressed images go through the extension table: the engine fills it before the first object's Init.
TEST(EngineInit, FirstObjectsCompressedTextureGetsItsImage) {
    // An earlier test in the same process may have filled the table already. Resetting it makes
    // this engine's Init do the work the test is about.
    glext::resetExtensionTable();
    txEngine engine(scratchLog().c_str());
    DdsTextureObject first(testsupport::dataPath("texture/dds/dxt1.dds"));
    engine.AddObject(&first, 0);
    engine.Init();

    // Binding name 0 would select the default texture, and the checks below would then describe
    // the wrong image.
    ASSERT_NE(first.texture, 0u);
    glBindTexture(GL_TEXTURE_2D, first.texture);
    EXPECT_EQ(levelParameter(GL_TEXTURE_COMPRESSED), GL_TRUE);
    EXPECT_EQ(levelParameter(GL_TEXTURE_WIDTH), 64);
    EXPECT_EQ(levelParameter(GL_TEXTURE_HEIGHT), 32);
    glDeleteTextures(1, &first.texture);
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
}

struct ErrorCase {
    const char* label;
    // The lambdas in the table capture nothing, so they convert to this plain function pointer.
    void (*provoke)();
    const char* line;
};

const ErrorCase kErrors[] = {
    {"InvalidEnum", [] { glEnable(0x7fff); }, "-0000000001  - glError :: invalid enumerant\n"},
    {"InvalidValue", [] { glLineWidth(-1); }, "-0000000001  - glError :: invalid value\n"},
    {"InvalidOperation", [] { glEndList(); }, "-0000000001  - glError :: invalid operation\n"},
    {"StackUnderflow",
     [] {
         // The modelview stack normally holds a single matrix here, and popping the last one is
         // refused with an underflow, leaving the matrix as it was.
         glMatrixMode(GL_MODELVIEW);
         glPopMatrix();
     },
     "-0000000001  - glError :: stack underflow\n"},
};

std::ostream& operator<<(std::ostream& out, const ErrorCase& c) { return out << c.label; }

class DrainErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(DrainErrors, WritesEachPendingErrorOnce) {
    while (glGetError() != GL_NO_ERROR) {
    }
    std::string path = scratchLog();
    txErrorFile log(path.c_str());
    GetParam().provoke();
    DrainGLErrors(&log);
    // The second drain finds nothing left. If the first had not consumed the error, its line would
    // appear twice in the file.
    DrainGLErrors(&log);
    EXPECT_EQ(testsupport::readFile(path), kHeader + GetParam().line);
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
}

INSTANTIATE_TEST_SUITE_P(Errors, DrainErrors, ::testing::ValuesIn(kErrors),
                         [](const ::testing::TestParamInfo<ErrorCase>& info) { return info.param.label; });

// No log: nothing is written and the error stays for a drain that has one.
TEST(DrainErrorsWithoutLog, LeavesTheErrorPending) {
    while (glGetError() != GL_NO_ERROR) {
    }
    glEnable(0x7fff);
    DrainGLErrors(nullptr);
    // Reading the error here proves that it survived and also clears it for the tests that follow.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_ENUM));
}

TEST(EngineRelease, DrainsPendingErrorsIntoTheLog) {
    while (glGetError() != GL_NO_ERROR) {
    }
    std::string path = scratchLog();
    {
        txEngine engine(path.c_str());
        // Raised after construction and followed by no Init or Render, so the drain that logs it
        // is the one at the end of this scope. That is also why the expected text has no Init
        // line. The log must stay open until the destructor has drained.
        glEnable(0x7fff);
    }
    EXPECT_EQ(testsupport::readFile(path), kHeader + kConstructed + "-0000000001  - glError :: invalid enumerant\n");
}

}  // namespace
