// The sky against the view's aspect, as GL's feedback mode sees its draw (window coordinates and
// texture coordinates of the clipped quad): up to an aspect of about 1.609 exactly the design's
// quad; wider, a quad that reaches both edges of the view with the image spread around its middle.
#include "engine/txEngine.h"
#include "engine/txWorld.h"
#include "objects/txObj_Back.h"
#include "tests/gl/objects/SceneTree.h"
#include "tests/gl/objects/SharedContext.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace {

struct Vertex {
    float x, y, z, s, t;
    bool operator==(const Vertex& other) const {
        return x == other.x && y == other.y && z == other.z && s == other.s && t == other.t;
    }
};

std::ostream& operator<<(std::ostream& out, const Vertex& v) {
    return out << "(" << v.x << ", " << v.y << ", " << v.z << " | " << v.s << ", " << v.t << ")";
}

// The polygons' vertices of one draw, in the order GL hands them back.
std::vector<Vertex> feedbackOf(const std::function<void()>& draw) {
    // Per vertex in RGBA mode: x, y, z, four colour and four texture components.
    const int kFloatsPerVertex = 11;
    std::vector<GLfloat> buffer(4096);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint used = glRenderMode(GL_RENDER);
    std::vector<Vertex> vertices;
    for (GLint at = 0; at < used;) {
        EXPECT_EQ(static_cast<GLint>(buffer[at]), GL_POLYGON_TOKEN);
        if (static_cast<GLint>(buffer[at]) != GL_POLYGON_TOKEN) break;
        const int count = static_cast<int>(buffer[at + 1]);
        at += 2;
        for (int i = 0; i < count; ++i, at += kFloatsPerVertex)
            vertices.push_back({buffer[at], buffer[at + 1], buffer[at + 2], buffer[at + 7], buffer[at + 8]});
    }
    return vertices;
}

struct AspectCase {
    const char* label;
    int width, height;
};

std::ostream& operator<<(std::ostream& out, const AspectCase& c) { return out << c.label; }

class SkyAspect : public ::testing::TestWithParam<AspectCase> {
protected:
    void SetUp() override {
        objects_test::resetSharedContext();
        tree = std::make_unique<SceneTree>("sky-aspect");
        tree->addSceneImages();
        engine = std::make_unique<txEngine>();
        engine->LinkObject(&sky);
        engine->Init();
        engine->Reshape(GetParam().width, GetParam().height);
    }
    void TearDown() override {
        engine.reset();
        tree.reset();
        objects_test::resetSharedContext();
    }

    // The quad of the design: half-size 1, s from 0 to 1, under the sky's own transform.
    std::vector<Vertex> designQuad() {
        return feedbackOf([this] {
            glPushMatrix();
            glLoadIdentity();
            sky.matrix.Apply();
            glBegin(GL_QUADS);
            glTexCoord2f(0, 0);
            glVertex2f(-1, -1);
            glTexCoord2f(1, 0);
            glVertex2f(1, -1);
            glTexCoord2f(1, 0.5f);
            glVertex2f(1, 1);
            glTexCoord2f(0, 0.5f);
            glVertex2f(-1, 1);
            glEnd();
            glPopMatrix();
        });
    }

    std::unique_ptr<SceneTree> tree;
    txObj_Back sky;
    std::unique_ptr<txEngine> engine;
};

class SkyDesignAspect : public SkyAspect {};
class SkyWideAspect : public SkyAspect {};

TEST_P(SkyDesignAspect, DrawsTheDesignsQuad) {
    const std::vector<Vertex> drawn = feedbackOf([this] { sky.Draw(); });
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn, designQuad());
}

INSTANTIATE_TEST_SUITE_P(Views, SkyDesignAspect,
                         ::testing::Values(AspectCase{"FourByThree", 1024, 768}, AspectCase{"Square", 512, 512},
                                           AspectCase{"Portrait", 768, 1024},
                                           AspectCase{"JustBelowTheLimit", 1600, 1000}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_P(SkyWideAspect, ReachesBothEdgesWithTheImageSpreadInProportion) {
    const AspectCase& c = GetParam();
    const std::vector<Vertex> drawn = feedbackOf([this] { sky.Draw(); });
    ASSERT_FALSE(drawn.empty());
    auto byX = [](const Vertex& a, const Vertex& b) { return a.x < b.x; };
    const Vertex left = *std::min_element(drawn.begin(), drawn.end(), byX);
    const Vertex right = *std::max_element(drawn.begin(), drawn.end(), byX);
    EXPECT_NEAR(left.x, 0, 0.01);
    EXPECT_NEAR(right.x, c.width, 0.01);

    const double halfWidth = 1.5 * std::tan(22.5 * M_PI / 180) * c.width / c.height;
    EXPECT_NEAR(left.s, 0.5 - halfWidth / 2, 1e-4);
    EXPECT_NEAR(right.s, 0.5 + halfWidth / 2, 1e-4);
    for (const Vertex& v : drawn) {
        EXPECT_GE(v.y, -0.01) << v;
        EXPECT_LE(v.y, c.height + 0.01) << v;
        EXPECT_GE(v.t, -1e-6) << v;
        EXPECT_LE(v.t, 0.5 + 1e-6) << v;
    }
    // Clipped by the view's top and bottom, as the design's quad is.
    auto byY = [](const Vertex& a, const Vertex& b) { return a.y < b.y; };
    EXPECT_NEAR(std::min_element(drawn.begin(), drawn.end(), byY)->y, 0, 0.01);
    EXPECT_NEAR(std::max_element(drawn.begin(), drawn.end(), byY)->y, c.height, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Views, SkyWideAspect,
                         ::testing::Values(AspectCase{"SixteenByNine", 1920, 1080},
                                           AspectCase{"TwentyOneByNine", 2560, 1080},
                                           AspectCase{"ThreeScreensWide", 5760, 1080}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
