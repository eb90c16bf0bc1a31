/*
 * Checks what applying an object's colours does to GL: the fixed-pipeline material and current
 * colour are set in each case, and an object with a shader program also gets that program put in
 * use and its colour uniforms filled. One helper loads known colours into the object and another
 * reads the material back; the tests differ in the program they attach. The GLEW header stands
 * first because it refuses to be included after the plain GL header.
 */
#include <GL/glew.h>

#include "engine/txErrorFile.h"
#include "engine/txWorld.h"
#include "engine/ShaderProgram.h"
#include "objects/txObjectAdv.h"
#include "tests/gl/objects/SceneTree.h"
#include "tests/gl/objects/SharedContext.h"

#include <gtest/gtest.h>

namespace {

using objects_test::readUniform;

// All sixteen values differ, so a mixed-up colour or component cannot pass.
const float kDiffuse[4] = {0.1f, 0.2f, 0.3f, 0.4f};
const float kAmbient[4] = {0.5f, 0.6f, 0.7f, 0.8f};
const float kSpecular[4] = {0.9f, 0.15f, 0.25f, 0.35f};
const float kEmission[4] = {0.45f, 0.55f, 0.65f, 0.75f};

void setColours(txObjectAdv& object) {
    for (int i = 0; i < 4; ++i) {
        object.color.diffuse[i] = kDiffuse[i];
        object.color.ambient[i] = kAmbient[i];
        object.color.specular[i] = kSpecular[i];
        object.color.emission[i] = kEmission[i];
    }
    // A fraction that tells the two paths apart: the fixed material is expected to hold 15, the
    // uniform 15.7.
    object.color.shininess = 15.7f;
}

void expectFloats(const float* actual, const float* expected, int count, const char* what) {
    for (int i = 0; i < count; ++i) EXPECT_FLOAT_EQ(actual[i], expected[i]) << what << " component " << i;
}

void expectFixedMaterial() {
    // GL keeps a separate material for each face, so setting only the front would leave the back
    // at its defaults.
    for (GLenum face : {GL_FRONT, GL_BACK}) {
        const struct {
            GLenum name;
            const float* expected;
        } rows[] = {{GL_AMBIENT, kAmbient}, {GL_DIFFUSE, kDiffuse}, {GL_SPECULAR, kSpecular}, {GL_EMISSION, kEmission}};
        for (const auto& row : rows) {
            float actual[4] = {};
            glGetMaterialfv(face, row.name, actual);
            expectFloats(actual, row.expected, 4, face == GL_FRONT ? "front" : "back");
        }
        float shininess = 0;
        glGetMaterialfv(face, GL_SHININESS, &shininess);
        // 15.7 is cut down to 15, not rounded to 16.
        EXPECT_FLOAT_EQ(shininess, 15);
    }
    float current[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, current);
    // The current colour takes red, green and blue from the diffuse colour but alpha 1, not the
    // diffuse alpha of 0.4.
    const float expected[4] = {kDiffuse[0], kDiffuse[1], kDiffuse[2], 1};
    expectFloats(current, expected, 4, "current colour");
}

class ColorApply : public ::testing::Test {
protected:
    // Clears what earlier tests left in the context they share.
    void SetUp() override { objects_test::resetSharedContext(); }
};

TEST_F(ColorApply, WithoutAProgramOnlyTheFixedPipelineMaterialIsSet) {
    txObjectAdv object;
    setColours(object);
    object.color.Apply();
    expectFixedMaterial();
    EXPECT_EQ(glGetHandleARB(GL_PROGRAM_OBJECT_ARB), 0u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ColorApply, WithAProgramTheUniformsGetTheColoursAndTheShininessAsAFloat) {
    SceneTree tree("colour-uniforms");
    tree.addShaders("Plain.vsh", "AllUniforms.fsh");
    txErrorFile log;
    txWorld world(&log);
    ASSERT_EQ(world.Register(), 0);
    ShaderProgram* shader = world.Find();
    ASSERT_NE(shader, nullptr);
    // No program is in use before Apply, so the handle found afterwards shows that Apply selected
    // it.
    glUseProgramObjectARB(0);

    txObjectAdv object;
    object.program = shader;
    setColours(object);
    object.color.Apply();

    expectFixedMaterial();
    // Apply leaves the program in use when it returns.
    EXPECT_EQ(glGetHandleARB(GL_PROGRAM_OBJECT_ARB), shader->program);
    const struct {
        const char* name;
        const float* expected;
    } rows[] = {{"DiffColor", kDiffuse}, {"AmbiColor", kAmbient}, {"SpecColor", kSpecular}, {"EmisColor", kEmission}};
    for (const auto& row : rows) {
        float actual[4] = {};
        ASSERT_TRUE(readUniform(shader->program, row.name, actual)) << row.name;
        expectFloats(actual, row.expected, 4, row.name);
    }
    float shininess = 0;
    ASSERT_TRUE(readUniform(shader->program, "ShineColor", &shininess));
    EXPECT_FLOAT_EQ(shininess, 15.7f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ColorApply, AProgramThatDeclaresNoneOfTheUniformsIsSkippedSilently) {
    SceneTree tree("colour-no-uniforms");
    tree.addShaders("Plain.vsh", "NoUniforms.fsh");
    txErrorFile log;
    txWorld world(&log);
    world.Register();
    ShaderProgram* shader = world.Find();
    ASSERT_NE(shader, nullptr);
    // Taken after Register, so that anything it logged is already included and a difference at the
    // end can only come from the steps below.
    const std::string before = tree.log();

    txObjectAdv object;
    object.program = shader;
    setColours(object);
    object.color.Apply();

    expectFixedMaterial();
    EXPECT_EQ(glGetHandleARB(GL_PROGRAM_OBJECT_ARB), shader->program);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(tree.log(), before);
}

}  // namespace
