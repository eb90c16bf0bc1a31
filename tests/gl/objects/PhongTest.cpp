/*
 * Checks which uniforms, texture bindings and current program a Phong object sets, by reading them
 * back from GL. The fixture links the object into a real engine and runs Init, which registers the
 * shader program; the tests then change the world's time or camera, call Draw and read the
 * uniforms again.
 */
#include <GL/glew.h>

#include "engine/txEngine.h"
#include "engine/txWorld.h"
#include "engine/ShaderProgram.h"
#include "objects/txObj_Sh_Phong.h"
#include "tests/gl/objects/SceneTree.h"
#include "tests/gl/objects/SharedContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using objects_test::readUniform;

// A Phong object first in a real engine's chain, built from shaders that declare every uniform.
class Phong : public ::testing::Test {
protected:
    void SetUp() override {
        objects_test::resetSharedContext();
        tree = std::make_unique<SceneTree>("phong");
        tree->addShaders("Plain.vsh", "AllUniforms.fsh");
        tree->addSceneImages();
        engine = std::make_unique<txEngine>();
        engine->LinkObject(&phong);
        engine->Init();
        // Points at a record inside the engine's world, so it is valid only while the engine
        // lives.
        shader = engine->world->Find();
        ASSERT_NE(shader, nullptr);
    }

    void TearDown() override {
        engine.reset();
        tree.reset();
    }

    float uniform(const char* name) {
        // NaN equals nothing, so a read that fails cannot pass a later comparison by chance.
        float value = NAN;
        EXPECT_TRUE(readUniform(shader->program, name, &value)) << name;
        return value;
    }

    std::unique_ptr<SceneTree> tree;
    txObj_Sh_Phong phong;
    std::unique_ptr<txEngine> engine;
    ShaderProgram* shader = nullptr;
};

TEST_F(Phong, InitSetsTheConstantUniformsAndLeavesTheProgramCurrent) {
    EXPECT_EQ(phong.mode, 1);
    EXPECT_EQ(phong.index, 0);
    EXPECT_EQ(phong.program, shader);
    EXPECT_EQ(glGetHandleARB(GL_PROGRAM_OBJECT_ARB), shader->program);

    // Sampler uniforms hold texture unit numbers, not texture names. Starting from -1 keeps an
    // unwritten result from looking like unit 0.
    int texture = -1, textureFog = -1;
    ASSERT_TRUE(readUniform(shader->program, "Texture", &texture));
    ASSERT_TRUE(readUniform(shader->program, "TextureFog", &textureFog));
    EXPECT_EQ(texture, 0);
    EXPECT_EQ(textureFog, 1);

    const struct {
        const char* name;
        float expected[4];
    } rows[] = {{"LightPos", {0, 100, 0, -1}}, {"FogColor", {0.5f, 0.5f, 0.5f, 0.5f}}};
    for (const auto& row : rows) {
        float actual[4] = {};
        ASSERT_TRUE(readUniform(shader->program, row.name, actual)) << row.name;
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(actual[i], row.expected[i]) << row.name << " " << i;
    }
    EXPECT_FLOAT_EQ(uniform("FogDensity"), 0.25f);

    EXPECT_NE(phong.texture.texture, 0u);
    // A name that was only generated does not count as a texture for GL; it must have been bound
    // at least once.
    EXPECT_TRUE(glIsTexture(phong.texture.texture));
}

TEST_F(Phong, TimeFollowsHalfASineOverThreeHundredAndSixtyTicks) {
    // The values fit the sine of half the time in whole degrees: 90 gives sin 45 = 0.707, and 181
    // still gives exactly sin 90 = 1, which the tolerance of 1e-6 would tell from sin 90.5. At 540
    // the value is 1 and not -1, so the curve repeats every 360 ticks without going negative.
    const struct {
        int32_t time;
        float expected;
    } rows[] = {{0, 0}, {1, 0}, {90, std::sqrt(0.5f)}, {180, 1}, {181, 1}, {270, std::sqrt(0.5f)}, {360, 0}, {361, 0},
                {540, 1}};
    for (const auto& row : rows) {
        engine->world->time = row.time;
        phong.Draw();
        EXPECT_NEAR(uniform("Time"), row.expected, 1e-6) << "world time " << row.time;
    }
}

TEST_F(Phong, EyePosIsTheShownPositionFollowedByTheUpVectorsX) {
    Camera& shown = engine->world->shownCamera;
    shown.position[0] = 1, shown.position[1] = 2, shown.position[2] = 3;
    // Goes into the fourth component of EyePos, beside the position.
    shown.up[0] = 0.25f;
    phong.Draw();
    float eye[4] = {};
    ASSERT_TRUE(readUniform(shader->program, "EyePos", eye));
    const float expected[4] = {1, 2, 3, 0.25f};
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(eye[i], expected[i]) << i;
}

TEST_F(Phong, DrawLeavesTheProgramCurrentAndTheFogTextureOnUnitOne) {
    // Init already left the program current, so program and unit are reset to make the checks
    // depend on the frame alone.
    glUseProgramObjectARB(0);
    glActiveTextureARB(GL_TEXTURE0_ARB);
    objects_test::drawFrame(*engine);

    EXPECT_EQ(glGetHandleARB(GL_PROGRAM_OBJECT_ARB), shader->program);
    GLint unit = 0, bound = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE_ARB, &unit);
    // Reports the binding of the active unit, so it speaks for unit one only together with the
    // unit check below.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(unit, GL_TEXTURE1_ARB);
    EXPECT_EQ(bound, static_cast<GLint>(phong.texture.texture));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
