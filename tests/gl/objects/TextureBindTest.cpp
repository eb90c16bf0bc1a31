/*
 * Loads images into an object's texture and checks the texels, the binding and who owns the GL
 * name. Bind is tried with and without a shader program, because only with one does it make the
 * program current and select the unit it is given. The last tests follow a name through
 * destruction and through an explicit Release. All of them ask GL itself for its state, so each
 * starts from the shared reset.
 */
#include <GL/glew.h>

#include "engine/txErrorFile.h"
#include "engine/txWorld.h"
#include "engine/ShaderProgram.h"
#include "objects/txObjectAdv.h"
#include "tests/gl/objects/SceneTree.h"
#include "tests/gl/objects/SharedContext.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

class TextureBind : public ::testing::Test {
protected:
    void SetUp() override { objects_test::resetSharedContext(); }
};

// The answer is an enum such as GL_TEXTURE3_ARB, not the plain index 3.
GLint activeUnit() {
    GLint unit = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE_ARB, &unit);
    return unit;
}

// GL keeps one binding per unit; this reads that of the active unit.
GLint boundTexture() {
    GLint name = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    return name;
}

// tolerance is the difference allowed per channel: 0 for the formats that must come back exactly,
// 8 for JPEG, which is lossy.
struct LoadCase {
    const char* file;
    int tolerance;
};

void PrintTo(const LoadCase& row, std::ostream* out) { *out << row.file; }

class TextureLoad : public TextureBind, public ::testing::WithParamInterface<LoadCase> {};

// Every loader gives the same 8 x 4 picture: left half orange, right half teal.
TEST_P(TextureLoad, LoadMakesAMipmappedTextureOfTheImage) {
    const LoadCase& row = GetParam();
    txObjectAdv object;
    object.texture.Load(testsupport::dataPath(std::string("objects/Images/") + row.file).c_str());
    // Two values mean that there is no texture: 0 after a failed load and ~0u after Release.
    ASSERT_NE(object.texture.texture, 0u);
    ASSERT_NE(object.texture.texture, ~0u);
    EXPECT_TRUE(glIsTexture(object.texture.texture));

    glBindTexture(GL_TEXTURE_2D, object.texture.texture);
    GLint width = 0, height = 0, minFilter = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    EXPECT_EQ(width, 8);
    EXPECT_EQ(height, 4);
    EXPECT_EQ(minFilter, GL_LINEAR_MIPMAP_LINEAR);

    std::vector<unsigned char> texels(8 * 4 * 3);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    for (int y = 0; y < 4; ++y) {
        // Columns 1 and 6 lie well inside their halves, away from the edge between columns 3 and 4
        // where JPEG may blend the colours. In row 2 the right sample starts at byte (2 * 8 + 6) *
        // 3 = 66.
        const unsigned char* left = &texels[(y * 8 + 1) * 3];
        const unsigned char* right = &texels[(y * 8 + 6) * 3];
        EXPECT_TRUE(objects_test::near({left[0], left[1], left[2]}, {250, 130, 20}, row.tolerance)) << "row " << y;
        EXPECT_TRUE(objects_test::near({right[0], right[1], right[2]}, {20, 160, 150}, row.tolerance)) << "row " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, TextureLoad,
                         ::testing::Values(LoadCase{"Flat.bmp", 0}, LoadCase{"Flat.tga", 0}, LoadCase{"Flat.png", 0},
                                           LoadCase{"Flat.jpg", 8}),
                         [](const ::testing::TestParamInfo<LoadCase>& info) {
                             std::string name = info.param.file;
                             // "Flat.bmp" becomes "bmp"; a test name may not contain the dot.
                             return name.substr(name.size() - 3);
                         });

TEST_F(TextureBind, AMissingImageGivesTheDefaultTexture) {
    txObjectAdv object;
    object.texture.Load(testsupport::dataPath("objects/Images/Missing.bmp").c_str());
    EXPECT_EQ(object.texture.texture, 0u);
    GLuint other = 0;
    glGenTextures(1, &other);
    // Another texture is bound first, so that finding 0 afterwards shows that Bind really bound
    // the default one.
    glBindTexture(GL_TEXTURE_2D, other);
    object.texture.Bind(0);
    EXPECT_EQ(boundTexture(), 0);
    glDeleteTextures(1, &other);
}

TEST_F(TextureBind, WithoutAProgramTheActiveUnitIsLeftAlone) {
    txObjectAdv object;
    object.texture.Load(testsupport::dataPath("objects/Images/Flat.bmp").c_str());
    // Unit 3 is neither of the units passed to Bind, so a switch to either would show.
    glActiveTextureARB(GL_TEXTURE3_ARB);
    for (int unit : {0, 1}) {
        object.texture.Bind(unit);
        EXPECT_EQ(activeUnit(), GL_TEXTURE3_ARB) << "Bind(" << unit << ")";
        EXPECT_EQ(boundTexture(), static_cast<GLint>(object.texture.texture));
    }
    EXPECT_EQ(glGetHandleARB(GL_PROGRAM_OBJECT_ARB), 0u);
}

TEST_F(TextureBind, WithAProgramTheProgramIsMadeCurrentAndTheUnitSelected) {
    SceneTree tree("texture-bind");
    // The shaders have to be on disk before Register builds the program from them. The tree and
    // the log are declared before the world, so they outlast it.
    tree.addShaders("Plain.vsh", "AllUniforms.fsh");
    txErrorFile log;
    txWorld world(&log);
    world.Register();
    ASSERT_NE(world.Find(), nullptr);
    // No program is current and unit 3 is active before Bind, so the program and unit 1 found
    // afterwards are both its doing.
    glUseProgramObjectARB(0);

    txObjectAdv object;
    object.program = world.Find();
    object.texture.Load(testsupport::dataPath("objects/Images/Flat.bmp").c_str());
    glActiveTextureARB(GL_TEXTURE3_ARB);
    object.texture.Bind(1);
    EXPECT_EQ(glGetHandleARB(GL_PROGRAM_OBJECT_ARB), world.Find()->program);
    EXPECT_EQ(activeUnit(), GL_TEXTURE1_ARB);
    EXPECT_EQ(boundTexture(), static_cast<GLint>(object.texture.texture));
}

TEST_F(TextureBind, DestructionDeletesTheName) {
    GLuint name = 0;
    {
        txObjectAdv object;
        object.texture.Load(testsupport::dataPath("objects/Images/Flat.bmp").c_str());
        // The name is copied out because the object is gone by the time it is checked.
        name = object.texture.texture;
        ASSERT_TRUE(glIsTexture(name));
    }
    EXPECT_FALSE(glIsTexture(name));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// GL may hand a deleted name out again: a released object must not delete its successor's texture.
TEST_F(TextureBind, AReleasedObjectNoLongerOwnsItsFormerName) {
    GLuint released = 0;
    {
        txObjectAdv object;
        object.texture.Load(testsupport::dataPath("objects/Images/Flat.bmp").c_str());
        released = object.texture.texture;
        object.texture.Release();
        EXPECT_FALSE(glIsTexture(released));
        EXPECT_EQ(object.texture.texture, ~0u);
        // Someone else's texture under the freed name.
        glBindTexture(GL_TEXTURE_2D, released);
        ASSERT_TRUE(glIsTexture(released));
    }
    // The object's destructor has run by now; had it still held the old name, this texture would
    // be gone.
    EXPECT_TRUE(glIsTexture(released));
    // This texture belongs to the test, which has to delete it itself.
    glDeleteTextures(1, &released);
}

}  // namespace
