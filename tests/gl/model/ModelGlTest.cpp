// Mesh preparation and drawing in a real GL context, checked through the driver's own readbacks.
#include "engine/GLExtensions.h"
#include "model/Material.h"
#include "model/Mesh.h"
#include "model/ModelLink.h"
#include "model/ModelNode.h"
#include "tests/support/GlContext.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Rgba = std::array<int, 4>;

// Alpha is 255 in all four colours because pixelAt returns alpha too and the comparisons cover it;
// SetUp clears it to 1.
constexpr Rgba kBlack = {0, 0, 0, 255};
constexpr Rgba kRed = {255, 0, 0, 255};
constexpr Rgba kGreen = {0, 255, 0, 255};
constexpr Rgba kBlue = {0, 0, 255, 255};

// Starts at -1 so that a query GL rejects does not pass for a binding of 0.
GLint integer(GLenum name) {
    GLint value = -1;
    glGetIntegerv(name, &value);
    return value;
}

// Matrices come back column by column: elements 12 to 14 hold the translation.
std::array<float, 16> floats16(GLenum name) {
    std::array<float, 16> values{};
    glGetFloatv(name, values.data());
    return values;
}

// Colour of the back buffer at a point given in normalised device coordinates.
Rgba pixelAt(float x, float y) {
    unsigned char rgba[4] = {0, 0, 0, 0};
    // Maps -1..1 to 0..width, so x = 0 reads the middle column. x = 1 would give the width itself,
    // one past the last pixel, so callers stay below 1. glReadPixels counts rows from the bottom,
    // which matches y pointing up.
    GLint px = static_cast<GLint>((x + 1) * 0.5f * testing::kGlWindowWidth);
    GLint py = static_cast<GLint>((y + 1) * 0.5f * testing::kGlWindowHeight);
    glReadPixels(px, py, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

// Every texture unit back to nothing enabled, nothing bound, identity texture matrix.
void resetTextureUnits() {
    // Counts down so that unit 0 is the active one at the end, for GL and for the client arrays;
    // tests rely on that when they query without selecting a unit. The calls go through the
    // extension table, which must be loaded by then.
    for (int unit = 3; unit >= 0; --unit) {
        glext::glActiveTextureARB(GL_TEXTURE0_ARB + unit);
        glext::glClientActiveTextureARB(GL_TEXTURE0_ARB + unit);
        for (GLenum target : {GL_TEXTURE_1D, GL_TEXTURE_2D, GL_TEXTURE_3D}) {
            glDisable(target);
            glBindTexture(target, 0);
        }
        // Each unit has its own texture matrix, hence the reset inside the loop.
        glMatrixMode(GL_TEXTURE);
        glLoadIdentity();
    }
    glMatrixMode(GL_MODELVIEW);
}

// A 2 x 1 texture, red then green, sampled without filtering.
GLuint redGreenTexture(GLenum target) {
    const unsigned char texels[] = {255, 0, 0, 255, 0, 255, 0, 255};
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(target, name);
    // The default minifying filter needs mipmaps, and with level 0 alone the texture would count
    // as incomplete and not be applied. With nearest sampling, u = 0.25 gives pure red and u =
    // 0.75 pure green.
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    if (target == GL_TEXTURE_1D)
        glTexImage1D(target, 0, GL_RGBA, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    else
        glTexImage2D(target, 0, GL_RGBA, 2, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    // Left unbound, so that a binding found later was made by the code under test.
    glBindTexture(target, 0);
    return name;
}

// Everything not set here is zero. w must be 1 for the point to land at (x, y), and white is the
// colour a test sees if it feeds the colour stream without changing it.
MeshVertex vertex(float x, float y) {
    MeshVertex v{};
    v.position[0] = x;
    v.position[1] = y;
    v.position[3] = 1;
    for (float& c : v.colour) c = 1;
    return v;
}

// A triangle around (x, y) with the given half size; it covers the whole view with a size of 4.
Mesh* triangleMesh(float x, float y, float size, void (*shape)(MeshVertex&) = nullptr) {
    // With size 4 around the origin the corners are (-4, -4), (8, -4) and (-4, 8). The long side
    // runs along x + y = 4, beyond the view's far corner (1, 1), so the whole view is covered.
    MeshVertex vertices[] = {vertex(x - size, y - size), vertex(x + 2 * size, y - size),
                             vertex(x - size, y + 2 * size)};
    // The same change goes to all three corners, so the attribute is constant across the triangle
    // and one pixel is enough to check it.
    if (shape)
        for (MeshVertex& v : vertices) shape(v);
    MeshFace face{{0, 1, 2}, {0, 0, 1}};
    // Allocated with new: the tests either delete the mesh or hand it to a ModelNode.
    return new Mesh("triangle", 3, vertices, &face, 1, true);
}

// Gives each test identity matrices, so that vertex positions are normalised device coordinates,
// and switches off lighting, depth test and culling, so that a pixel's colour depends only on the
// material, the streams and the textures.
class ModelGl : public testing::Test {
protected:
    void SetUp() override {
        glext::loadGLExtensions();
        // A fatal failure here makes gtest skip the test body, which calls these entries directly.
        ASSERT_NE(nullptr, glext::glActiveTextureARB);
        ASSERT_NE(nullptr, glext::glGenBuffersARB);
        glViewport(0, 0, testing::kGlWindowWidth, testing::kGlWindowHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        resetTextureUnits();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // glGetError hands back one recorded error per call, so loop until none is left; otherwise
        // an earlier test's error would be blamed on this one in TearDown.
        while (glGetError() != GL_NO_ERROR) {
        }
    }

    void TearDown() override {
        // Checked before the clean-up below, so that an error reported here comes from the test
        // and not from the resets.
        EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
        // A test that emptied the table gets it back for the next one.
        glext::resetExtensionTable();
        glext::loadGLExtensions();
        resetTextureUnits();
    }
};

TEST_F(ModelGl, BuffersHoldTheVerticesAndTriangleIndices) {
    MeshVertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        float* fields = &vertices[i].position[0];
        // Each float gets its own value, field 5 of vertex 2 being 205, so a shifted, swapped or
        // dropped field shows up in the byte comparison.
        for (int f = 0; f < 19; ++f) fields[f] = static_cast<float>(i * 100 + f);
    }
    // The second triple of each face holds numbers that are no valid vertex here; the index buffer
    // must contain the first triples only.
    MeshFace faces[] = {{{0, 1, 2}, {9, 9, 9}}, {{3, 2, 1}, {8, 8, 8}}};
    Mesh mesh("m", 4, vertices, faces, 2, true);
    mesh.buildBuffers();
    ASSERT_NE(0u, mesh.vertexBuffer);
    ASSERT_NE(0u, mesh.indexBuffer);
    // buildBuffers has to unbind what it filled, or later client-array pointers would be taken as
    // offsets into the buffer.
    EXPECT_EQ(0, integer(GL_ARRAY_BUFFER_BINDING_ARB));
    EXPECT_EQ(0, integer(GL_ELEMENT_ARRAY_BUFFER_BINDING_ARB));

    GLint size = 0, usage = 0;
    glext::glBindBufferARB(GL_ARRAY_BUFFER_ARB, mesh.vertexBuffer);
    glext::glGetBufferParameterivARB(GL_ARRAY_BUFFER_ARB, GL_BUFFER_SIZE_ARB, &size);
    glext::glGetBufferParameterivARB(GL_ARRAY_BUFFER_ARB, GL_BUFFER_USAGE_ARB, &usage);
    // 19 floats of 4 bytes make 76 bytes a vertex, 304 for the four.
    EXPECT_EQ(4 * 76, size);
    EXPECT_EQ(GL_STREAM_DRAW_ARB, usage);
    std::vector<MeshVertex> stored(4);
    glext::glGetBufferSubDataARB(GL_ARRAY_BUFFER_ARB, 0, 4 * 76, stored.data());
    EXPECT_EQ(0, std::memcmp(vertices, stored.data(), sizeof vertices));

    glext::glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, mesh.indexBuffer);
    glext::glGetBufferParameterivARB(GL_ELEMENT_ARRAY_BUFFER_ARB, GL_BUFFER_SIZE_ARB, &size);
    glext::glGetBufferParameterivARB(GL_ELEMENT_ARRAY_BUFFER_ARB, GL_BUFFER_USAGE_ARB, &usage);
    // Three 4-byte indices make 12 bytes a face, 24 for the two.
    EXPECT_EQ(2 * 12, size);
    EXPECT_EQ(GL_STATIC_DRAW_ARB, usage);
    uint32_t indices[6] = {};
    glext::glGetBufferSubDataARB(GL_ELEMENT_ARRAY_BUFFER_ARB, 0, sizeof indices, indices);
    const uint32_t expected[6] = {0, 1, 2, 3, 2, 1};
    EXPECT_EQ(0, std::memcmp(expected, indices, sizeof indices));
    glext::glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    glext::glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, 0);

    // Copied before release, because the check needs the old names whatever release does to the
    // fields.
    GLuint vertexName = mesh.vertexBuffer, indexName = mesh.indexBuffer;
    mesh.release();
    EXPECT_FALSE(glext::glIsBufferARB(vertexName));
    EXPECT_FALSE(glext::glIsBufferARB(indexName));
}

// One drawing with a given set of streams. Each stream is a pair of source and kind: the source
// picks the vertex field, the kind the client array that receives it. A null shape leaves the
// vertices as vertex() made them.
struct StreamCase {
    const char* name;
    std::vector<AttributeStream> streams;
    void (*shape)(MeshVertex&);
    int unit;  // unit of the material's red-green map; -1: no map
    Rgba expected;
};

// Untextured rows use a blue material, so red proves that the colour array took over and blue that
// it did not. Textured rows place u at 0.25 for red or 0.75 for green. In the ignored row the
// vertices are red, yet blue must remain, since none of its extra streams is accepted.
const StreamCase kStreamCases[] = {
    {"positions only: the material colour", {{0, 0}}, nullptr, -1, kBlue},
    {"colour stream",
     {{0, 0}, {2, 2}},
     [](MeshVertex& v) { v.colour[0] = 1, v.colour[1] = 0, v.colour[2] = 0; },
     -1,
     kRed},
    {"texture coordinates to unit 0",
     {{0, 0}, {3, 10}},
     [](MeshVertex& v) { v.texCoord[0] = 0.75f, v.texCoord[1] = 0.5f; },
     0,
     kGreen},
    {"tangent as three coordinates to unit 1",
     {{0, 0}, {4, 11}},
     [](MeshVertex& v) { v.tangent[0] = 0.25f, v.tangent[1] = 0.5f; },
     1,
     kRed},
    {"binormal to unit 1", {{0, 0}, {5, 11}}, [](MeshVertex& v) { v.binormal[0] = 0.75f; }, 1, kGreen},
    {"kinds 5 and 18 and a bad source are ignored",
     {{0, 0}, {2, 5}, {2, 18}, {9, 2}},
     [](MeshVertex& v) { v.colour[0] = 1, v.colour[1] = 0, v.colour[2] = 0; },
     -1,
     kBlue},
    {"no position stream draws nothing visible", {{2, 2}}, nullptr, -1, kBlack},
};

TEST_F(ModelGl, StreamsFeedTheirClientArrays) {
    for (const StreamCase& c : kStreamCases) {
        glClear(GL_COLOR_BUFFER_BIT);
        resetTextureUnits();
        Mesh* mesh = triangleMesh(0, 0, 4, c.shape);
        // Blue and opaque: everything to 0, then blue and alpha to 1.
        for (float& component : mesh->material.colour) component = 0;
        mesh->material.colour[2] = mesh->material.colour[3] = 1;
        if (c.unit >= 0) {
            // White, so that the texel passes through the default modulating texture environment
            // unchanged.
            for (float& component : mesh->material.colour) component = 1;
            mesh->material.maps[0].texture = redGreenTexture(GL_TEXTURE_2D);
            mesh->material.maps[0].unit = c.unit;
        }
        for (const AttributeStream& s : c.streams) mesh->addStream(s.source, s.kind);
        mesh->buildBuffers();
        mesh->draw();
        EXPECT_EQ(c.expected, pixelAt(0.1f, 0.1f)) << c.name;
        // Client-array state is restored, texture-unit state is not.
        EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY)) << c.name;
        EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY)) << c.name;
        EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY)) << c.name;
        EXPECT_EQ(0, integer(GL_ARRAY_BUFFER_BINDING_ARB)) << c.name;
        EXPECT_EQ(0, integer(GL_ELEMENT_ARRAY_BUFFER_BINDING_ARB)) << c.name;
        if (c.unit >= 0) {
            EXPECT_EQ(static_cast<GLint>(GL_TEXTURE0_ARB + c.unit), integer(GL_ACTIVE_TEXTURE_ARB)) << c.name;
        }
        // Deleted before the error check, so that errors raised while freeing the mesh count
        // against this row as well.
        delete mesh;
        EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError()) << c.name;
    }
}

TEST_F(ModelGl, ApplyBindsLoadedMapsWithTheirTextureMatrix) {
    GLuint texture = redGreenTexture(GL_TEXTURE_2D);
    Material material;
    const float colour[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    std::copy(colour, colour + 4, material.colour);
    material.maps[4].texture = texture;
    // Slot 4 but unit 2: the map's unit field decides where it is bound, not its slot.
    material.maps[4].unit = 2;
    material.maps[4].tiling[0] = 2;
    material.maps[4].tiling[1] = 3;
    material.maps[4].offset[0] = 0.5f;
    material.apply();

    std::array<float, 4> current{};
    glGetFloatv(GL_CURRENT_COLOR, current.data());
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(colour[i], current[static_cast<size_t>(i)]);
    // apply leaves the map's unit active and the texture matrix mode selected, so code that
    // transforms the modelview afterwards must select it again.
    EXPECT_EQ(static_cast<GLint>(GL_TEXTURE2_ARB), integer(GL_ACTIVE_TEXTURE_ARB));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(static_cast<GLint>(texture), integer(GL_TEXTURE_BINDING_2D));
    EXPECT_EQ(static_cast<GLint>(GL_TEXTURE), integer(GL_MATRIX_MODE));
    // (u, v) becomes (2 (u + 0.5), 3 v).
    std::array<float, 16> m = floats16(GL_TEXTURE_MATRIX);
    // The offset is added before the tiling: u = 0.25 gives 2 x 0.75 = 1.5, whereas tiling first
    // would give 2 x 0.25 + 0.5 = 1. v = 0.5 gives 1.5.
    const float u = 0.25f, v = 0.5f;
    EXPECT_FLOAT_EQ(2 * (u + 0.5f), m[0] * u + m[4] * v + m[12]);
    EXPECT_FLOAT_EQ(3 * v, m[1] * u + m[5] * v + m[13]);

    // Unit 0 must be untouched, which shows that the unit was switched before binding.
    glext::glActiveTextureARB(GL_TEXTURE0_ARB);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(0, integer(GL_TEXTURE_BINDING_2D));
    glDeleteTextures(1, &texture);
}

// One map and whether apply is expected to bind it.
struct ApplyCase {
    const char* name;
    GLenum target;
    int unit;
    bool bound;
};

TEST_F(ModelGl, ApplySkipsMapsThatAreNotBound) {
    const ApplyCase cases[] = {
        {"unit -1 is never bound", GL_TEXTURE_2D, -1, false},
        {"a 1D map on unit 1", GL_TEXTURE_1D, 1, true},
        {"a 2D map on unit 3", GL_TEXTURE_2D, 3, true},
    };
    for (const ApplyCase& c : cases) {
        resetTextureUnits();
        GLuint texture = redGreenTexture(c.target);
        Material material;
        material.maps[6].texture = texture;
        material.maps[6].target = c.target;
        material.maps[6].unit = c.unit;
        // Set here so that the mode found afterwards tells whether apply handled a map: it stays
        // on the modelview when the map is skipped.
        glMatrixMode(GL_MODELVIEW);
        material.apply();
        GLenum binding = c.target == GL_TEXTURE_1D ? GL_TEXTURE_BINDING_1D : GL_TEXTURE_BINDING_2D;
        // When nothing is bound the active unit remains 0, where resetTextureUnits left it.
        int unit = c.bound ? c.unit : 0;
        EXPECT_EQ(static_cast<GLint>(GL_TEXTURE0_ARB + unit), integer(GL_ACTIVE_TEXTURE_ARB)) << c.name;
        EXPECT_EQ(c.bound, glIsEnabled(c.target) == GL_TRUE) << c.name;
        EXPECT_EQ(c.bound ? static_cast<GLint>(texture) : 0, integer(binding)) << c.name;
        EXPECT_EQ(static_cast<GLint>(c.bound ? GL_TEXTURE : GL_MODELVIEW), integer(GL_MATRIX_MODE)) << c.name;
        glDeleteTextures(1, &texture);
    }
}

TEST_F(ModelGl, WithoutTheUnitEntryOnlyUnitZeroIsApplied) {
    GLuint texture = redGreenTexture(GL_TEXTURE_2D);
    GLuint other = redGreenTexture(GL_TEXTURE_2D);
    // Done after both textures exist; from here on apply has no entry for switching units. Binding
    // the second map anyway would replace the first one on unit 0, and the next check would see
    // it.
    glext::resetExtensionTable();
    Material material;
    material.maps[0].texture = texture;
    material.maps[0].unit = 0;
    material.maps[1].texture = other;
    material.maps[1].unit = 1;
    material.apply();
    EXPECT_EQ(static_cast<GLint>(texture), integer(GL_TEXTURE_BINDING_2D));
    // The table is needed again to select unit 1 and look at its binding.
    glext::loadGLExtensions();
    glext::glActiveTextureARB(GL_TEXTURE1_ARB);
    EXPECT_EQ(0, integer(GL_TEXTURE_BINDING_2D));
    glDeleteTextures(1, &texture);
    glDeleteTextures(1, &other);
}

TEST_F(ModelGl, WithoutBufferEntriesAMeshDrawsNothing) {
    glext::resetExtensionTable();
    Mesh* mesh = triangleMesh(0, 0, 4);
    mesh->addStream(0, 0);
    mesh->buildBuffers();
    EXPECT_EQ(0u, mesh->vertexBuffer);
    EXPECT_EQ(0u, mesh->indexBuffer);
    mesh->draw();
    EXPECT_EQ(kBlack, pixelAt(0.1f, 0.1f));
    // Deleted while the table is still empty, so destroying a mesh without buffers is exercised in
    // that state too.
    delete mesh;
    glext::loadGLExtensions();

    // The other way to have no buffers: the entries are there, but buildBuffers was never called.
    Mesh unbuilt("unbuilt", 0, nullptr, nullptr, 0, true);
    unbuilt.addStream(0, 0);
    unbuilt.draw();
    EXPECT_EQ(kBlack, pixelAt(0.1f, 0.1f));
}

// One image file loaded for one texture target, and whether loadTexture should report success.
struct LoadCase {
    const char* name;
    GLenum target;
    std::string file;
    bool loads;
};

TEST_F(ModelGl, LoadTextureByTarget) {
    const std::string checker = testsupport::dataPath("model/checker.png");
    const LoadCase cases[] = {
        {"2D from a PNG", GL_TEXTURE_2D, checker, true},
        {"1D from a one-row PNG", GL_TEXTURE_1D, checker, true},
        {"3D needs a volume", GL_TEXTURE_3D, checker, false},
        {"a missing file", GL_TEXTURE_2D, testsupport::dataPath("model/missing.png"), false},
        {"an empty name loads nothing and succeeds", GL_TEXTURE_2D, "", true},
    };
    for (const LoadCase& c : cases) {
        Material material;
        TextureMap& map = material.maps[4];
        map.fileName = c.file;
        map.target = c.target;
        EXPECT_EQ(c.loads, map.loadTexture()) << c.name;
        // Success alone does not mean a texture: an empty file name succeeds and leaves the name
        // at 0.
        EXPECT_EQ(c.loads && !c.file.empty(), map.texture != 0) << c.name;
        GLuint texture = map.texture;
        if (texture != 0) {
            glBindTexture(c.target, texture);
            GLint width = 0;
            glGetTexLevelParameteriv(c.target, 0, GL_TEXTURE_WIDTH, &width);
            EXPECT_EQ(2, width) << c.name;
            glBindTexture(c.target, 0);
        }
        material.release();
        EXPECT_EQ(0u, map.texture);
        if (texture != 0) {
            // The texture was bound above, and glIsTexture is true for a bound name until it is
            // deleted, so false here means that release deleted it.
            EXPECT_FALSE(glIsTexture(texture)) << c.name;
        }
    }
}

TEST_F(ModelGl, NodeDrawsChildrenUnderTheirTransformsAndRestoresTheModelview) {
    const float left[3] = {-0.5f, 0, 0};
    const float right[3] = {0.5f, 0, 0};
    const float up[3] = {0, 0.25f, 0};
    const float identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const float quarterTurn[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};  // x to y, y to -x
    auto coloured = [](float x, Rgba colour, bool textured) {
        Mesh* mesh = triangleMesh(x, 0, 0.05f);
        // Material colours run from 0 to 1, the expected pixels from 0 to 255.
        for (int i = 0; i < 3; ++i) mesh->material.colour[i] = colour[static_cast<size_t>(i)] / 255.0f;
        if (textured) {
            // Leaves the texture matrix mode behind it.
            mesh->material.maps[0].texture = redGreenTexture(GL_TEXTURE_1D);
            mesh->material.maps[0].target = GL_TEXTURE_1D;
            // No stream feeds unit 3, so it samples at the current texture coordinate, 0 by
            // default. That is the red texel, and red times red stays red.
            mesh->material.maps[0].unit = 3;
        }
        mesh->addStream(0, 0);
        mesh->buildBuffers();
        return mesh;
    };
    ModelNode root;
    root.addChild("left", coloured(0, kRed, true), left, identity);
    root.addChild("right", coloured(0, kGreen, false), right, identity);
    // The rotation comes before the translation: the triangle at (0.25, 0) turns to (0, 0.25) and
    // moves up to (0, 0.5). Without the turn it would sit at (0.25, 0.25), which is checked to be
    // black.
    root.addChild("turned", coloured(0.25f, kBlue, false), up, quarterTurn);
    // A child without a mesh must be passed over.
    root.addChild("empty", nullptr, up, identity);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Anything but the identity, so that a node that merely loads the identity at the end is
    // caught. Only z is scaled, which leaves the pixel positions alone.
    glScalef(1.0f, 1.0f, 0.5f);
    std::array<float, 16> before = floats16(GL_MODELVIEW_MATRIX);
    root.draw();
    EXPECT_EQ(before, floats16(GL_MODELVIEW_MATRIX));
    // The textured child's material switches to the texture matrix mode, so the node has to select
    // the modelview again before it returns.
    EXPECT_EQ(static_cast<GLint>(GL_MODELVIEW), integer(GL_MATRIX_MODE));
    EXPECT_EQ(kRed, pixelAt(-0.5f, 0));
    EXPECT_EQ(kGreen, pixelAt(0.5f, 0));
    EXPECT_EQ(kBlue, pixelAt(0, 0.5f));
    EXPECT_EQ(kBlack, pixelAt(0.25f, 0.25f));
    // The red and green triangles would be here if their translations were ignored.
    EXPECT_EQ(kBlack, pixelAt(0, 0));
}

}  // namespace
