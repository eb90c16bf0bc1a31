// The shipped Phong shaders build in the real context, declare every uniform the
// system sets, and light the scene's kinds of objects sensibly.
#include "tests/support/GlContext.h"
#include "tests/support/TestPaths.h"

#include <GL/glew.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace {

// The macro has to expand to a string literal, since it is joined to the path by literal
// concatenation.
const std::string kShaders = ORVALIS_SOURCE_DIR "/Resources/Shaders/";

// Takes a shader or a program, as both are ARB objects. The reported length counts the closing
// null and the written count does not: a five-letter log reports 6 and writes 5, and the resize
// drops the spare character. With no log the result is empty.
std::string infoLog(GLhandleARB object) {
    GLint length = 0;
    glGetObjectParameterivARB(object, GL_OBJECT_INFO_LOG_LENGTH_ARB, &length);
    std::string text(static_cast<size_t>(std::max(length, 0)), '\0');
    GLsizei written = 0;
    if (length > 0) glGetInfoLogARB(object, length, &written, text.data());
    text.resize(static_cast<size_t>(written));
    return text;
}

// Works on its own lower-case copy, so the caller's text is unchanged. The letters may stand
// anywhere, so both "ERROR: 0:3" and "errors" match.
bool mentionsError(std::string text) {
    // The unsigned char parameter keeps bytes above 127 from reaching tolower as negative values,
    // which it does not accept.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text.find("error") != std::string::npos;
}

using Pixel = std::array<int, 3>;

class PhongShader : public ::testing::Test {
protected:
    // Builds the program anew for each test. glewInit has to come first, as it fills in the ARB
    // function pointers that the rest calls. A failed ASSERT here keeps the test body from
    // running.
    void SetUp() override {
        ASSERT_EQ(glewInit(), static_cast<GLenum>(GLEW_OK));
        ASSERT_TRUE(GLEW_ARB_shader_objects && GLEW_ARB_shading_language_100);
        program = glCreateProgramObjectARB();
        vertex = compile(GL_VERTEX_SHADER_ARB, "Phong.vsh");
        fragment = compile(GL_FRAGMENT_SHADER_ARB, "Phong.fsh");
        glAttachObjectARB(program, vertex);
        glAttachObjectARB(program, fragment);
        // The link result is not checked here; LinksWithoutErrors does that.
        glLinkProgramARB(program);
    }

    void TearDown() override {
        // A program in use is only marked for deletion, so it is released first. The shaders
        // likewise live on while attached, until the program is gone.
        glUseProgramObjectARB(0);
        glDeleteObjectARB(program);
        glDeleteObjectARB(vertex);
        glDeleteObjectARB(fragment);
        // Nonzero only if the test called prepareScene.
        if (texture) glDeleteTextures(1, &texture);
    }

    // Compiles one shader file and returns its handle even when a check fails, so that SetUp can
    // go on and TearDown can delete it.
    GLhandleARB compile(GLenum type, const std::string& name) {
        std::string source = testsupport::readFile(kShaders + name);
        EXPECT_FALSE(source.empty()) << name;
        GLhandleARB shader = glCreateShaderObjectARB(type);
        const GLcharARB* text = source.c_str();
        GLint length = static_cast<GLint>(source.size());
        glShaderSourceARB(shader, 1, &text, &length);
        glCompileShaderARB(shader);
        GLint compiled = 0;
        glGetObjectParameterivARB(shader, GL_OBJECT_COMPILE_STATUS_ARB, &compiled);
        std::string log = infoLog(shader);
        EXPECT_NE(compiled, 0) << name << ": " << log;
        // A log that speaks of an error fails the test even if the compile status is good.
        EXPECT_FALSE(mentionsError(log)) << name << ": " << log;
        return shader;
    }

    // Gives -1 for a name the linked program does not use. GL ignores a value set at location -1,
    // so a misspelt name in set4 raises no error.
    GLint location(const char* name) { return glGetUniformLocationARB(program, name); }

    void set4(const char* name, float a, float b, float c, float d) {
        const float v[4] = {a, b, c, d};
        glUniform4fvARB(location(name), 1, v);
    }

    // Uniforms as the scene sets them, all material colours white (their default),
    // a camera at the origin of eye space and a uniform texture on unit 0.
    void prepareScene(const Pixel& texel) {
        // Uniform calls act on the program in use, so this must come before them.
        glUseProgramObjectARB(program);
        glUniform1iARB(location("Texture"), 0);
        glUniform1iARB(location("TextureFog"), 1);
        set4("LightPos", 0, 100, 0, -1);
        set4("FogColor", 0.5f, 0.5f, 0.5f, 0.5f);
        glUniform1fARB(location("FogDensity"), 0.25f);
        glUniform1fARB(location("Time"), 0);
        set4("EyePos", 0, 0, 0, 0);
        for (const char* name : {"DiffColor", "AmbiColor", "SpecColor", "EmisColor"}) set4(name, 1, 1, 1, 1);
        glUniform1fARB(location("ShineColor"), 15);

        // Four equal texels: whichever one a texture coordinate hits, the colour is the same, so
        // the tests need not care how the shader computes coordinates.
        const unsigned char rgb[4 * 3] = {
            static_cast<unsigned char>(texel[0]), static_cast<unsigned char>(texel[1]),
            static_cast<unsigned char>(texel[2]), static_cast<unsigned char>(texel[0]),
            static_cast<unsigned char>(texel[1]), static_cast<unsigned char>(texel[2]),
            static_cast<unsigned char>(texel[0]), static_cast<unsigned char>(texel[1]),
            static_cast<unsigned char>(texel[2]), static_cast<unsigned char>(texel[0]),
            static_cast<unsigned char>(texel[1]), static_cast<unsigned char>(texel[2])};
        glActiveTextureARB(GL_TEXTURE0_ARB);
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // A row of two RGB texels takes 6 bytes. With the default alignment of 4, GL would step 8
        // bytes per row and read past the end of the 12-byte array.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 2, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb);
        // The default minifying filter expects mipmaps, and with level 0 alone the texture would
        // be incomplete and not be sampled properly.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

        glViewport(0, 0, testing::kGlWindowWidth, testing::kGlWindowHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // At distance 3 this view reaches about 1.24 up and down, so the upright square, reaching
        // 1, covers some four fifths of it.
        gluPerspective(45, 1, 0.01, 1000);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // Without a depth test a later square covers an earlier one, and clearing the colour
        // buffer is enough.
        glDisable(GL_DEPTH_TEST);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // A square facing the eye, three units ahead, filling the view's centre.
    static void uprightSquare(float nz) {
        // A normal of 1 points at the eye; 0 gives a zero normal, which stands for a mesh that has
        // none.
        glBegin(GL_QUADS);
        glNormal3f(0, 0, nz);
        glTexCoord2f(0, 0); glVertex3f(-1, -1, -3);
        glTexCoord2f(1, 0); glVertex3f(1, -1, -3);
        glTexCoord2f(1, 1); glVertex3f(1, 1, -3);
        glTexCoord2f(0, 1); glVertex3f(-1, 1, -3);
        glEnd();
    }

    // A floor square below the eye, seen at a slant in the view's centre.
    static void floorSquare() {
        glBegin(GL_QUADS);
        glNormal3f(0, 0, 0);
        glTexCoord2f(0, 0); glVertex3f(-2, -1, -0.5f);
        glTexCoord2f(1, 0); glVertex3f(2, -1, -0.5f);
        glTexCoord2f(1, 1); glVertex3f(2, -1, -8);
        glTexCoord2f(0, 1); glVertex3f(-2, -1, -8);
        glEnd();
    }

    // Here y counts from the bottom row, so a small y looks at the lower part of the view.
    static Pixel pixelAt(int x, int y) {
        unsigned char rgb[3] = {0, 0, 0};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
        return {rgb[0], rgb[1], rgb[2]};
    }

    static Pixel centre() { return pixelAt(testing::kGlWindowWidth / 2, testing::kGlWindowHeight / 2); }

    static void expectNear(const Pixel& actual, const Pixel& expected, int tolerance) {
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(actual[c], expected[c], tolerance) << "channel " << c;
    }

    GLhandleARB program = 0;
    GLhandleARB vertex = 0;
    GLhandleARB fragment = 0;
    GLuint texture = 0;
};

TEST_F(PhongShader, LinksWithoutErrors) {
    GLint linked = 0;
    glGetObjectParameterivARB(program, GL_OBJECT_LINK_STATUS_ARB, &linked);
    std::string log = infoLog(program);
    EXPECT_NE(linked, 0) << log;
    EXPECT_FALSE(mentionsError(log)) << log;
    // GL keeps an error until it is read, so this also covers the calls made in SetUp.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(PhongShader, UsesEveryUniformTheSystemSets) {
    // The linker drops uniforms that do not affect the result, so a location of 0 or more proves
    // use and not just declaration.
    for (const char* name : {"Texture", "TextureFog", "LightPos", "FogColor", "FogDensity", "Time", "EyePos",
                             "DiffColor", "AmbiColor", "SpecColor", "EmisColor", "ShineColor"}) {
        EXPECT_GE(location(name), 0) << name;
    }
}

TEST_F(PhongShader, ShowsTheBackdropTextureAsItIs) {
    const Pixel texel = {200, 120, 40};
    prepareScene(texel);
    set4("SpecColor", 0, 10, 10, 10);
    uprightSquare(1);
    // A tolerance of 2 allows for rounding: red may be 198 to 202.
    expectNear(centre(), texel, 2);
}

TEST_F(PhongShader, ObjectsWithNormalsMirrorTheirTexture) {
    const Pixel texel = {90, 160, 210};
    prepareScene(texel);
    // A white specular colour mirrors fully; the light from above leaves no highlight here.
    uprightSquare(1);
    expectNear(centre(), texel, 3);
}

TEST_F(PhongShader, LightsMeshesWithoutNormalsFromAbove) {
    const Pixel white = {255, 255, 255};
    prepareScene(white);
    // Black replaces the white specular colour, which mirrors fully, so that lighting sets the
    // brightness.
    set4("SpecColor", 0, 0, 0, 1);
    uprightSquare(0);
    Pixel upright = centre();
    // The upright square also covers the pixel read next, so its colour must not remain there.
    glClear(GL_COLOR_BUFFER_BIT);
    floorSquare();
    // The view's centre is level with the horizon, where a ray never meets the floor. A quarter of
    // the way up, the ray drops about 0.207 per unit and meets the floor, 1 below, some 4.8 ahead,
    // well inside its span from 0.5 to 8.
    Pixel floor = pixelAt(testing::kGlWindowWidth / 2, testing::kGlWindowHeight / 4);

    // White emission, the default, does not wash a face turned from the light out,
    // nor does the face go black.
    EXPECT_LT(upright[0], 160);
    EXPECT_GT(upright[0], 25);
    // The light is high above, so the floor faces it while the upright square stands edge-on to
    // it; the floor must be clearly brighter.
    EXPECT_GT(floor[0], upright[0] + 60);
}

}  // namespace
