/*
 * Runs txObj_Antialias in a real txEngine chain and checks what it does to the objects behind it.
 * Small probe objects record calls, matrices or paint, and the fixture's engine draws them through
 * AddObject, Init and Render. With a supported sample count, the antialiasing object draws the
 * rest of the chain once per sample, hides it from the engine's forward pass, and puts its next
 * pointer back by the end of the frame. The tests compare call order, per-sample frustums and
 * final pixels with expected values, and the fixture restores viewport, modelview and error state
 * after each test.
 */
#include "engine/txEngine.h"
#include "engine/txWorld.h"
#include "objects/txObj_Antialias.h"
#include "tests/support/GlContext.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Matrix = std::array<GLfloat, 16>;

// Records each Draw and Finish as "<pass> <name>.<op>": "engine" when the engine's own pass is
// visiting the object, "sample" when the antialiasing object's sub-pass calls it.
class RecordingObject : public txObject {
public:
    RecordingObject(const char* name_, std::vector<std::string>& events_, const txEngine& engine_)
        : name(name_), events(events_), engine(engine_) {}
    void Draw() override { Record("Draw"); }
    void Finish() override { Record("Finish"); }

    // Calls made while the watched object's next was set: the forward pass was not cut.
    int uncutCalls = 0;
    // Left null, the check is off. Tests that need it point it at the antialiasing object once the
    // chain is built.
    const txObject* watched = nullptr;

private:
    void Record(const char* op) {
        // The engine's cursor points at the object its own pass is visiting. During a sub-pass it
        // does not point at the object being drawn, so comparing it with this tells the two
        // callers apart without help from either.
        events.push_back(std::string(engine.cursor == this ? "engine " : "sample ") + name + "." + op);
        if (watched && watched->next) ++uncutCalls;
    }

    std::string name;
    std::vector<std::string>& events;
    const txEngine& engine;
};

// Reads the projection and modelview matrices whenever it is drawn.
class MatrixProbe : public txObject {
public:
    void Draw() override {
        Matrix matrix;
        // Reading through glGetFloatv does not depend on the current matrix mode, so the probe
        // changes no state. Each draw appends one entry to both lists, which makes their size the
        // number of draws and their index the sample number.
        glGetFloatv(GL_PROJECTION_MATRIX, matrix.data());
        projections.push_back(matrix);
        glGetFloatv(GL_MODELVIEW_MATRIX, matrix.data());
        modelviews.push_back(matrix);
    }
    std::vector<Matrix> projections;
    std::vector<Matrix> modelviews;
};

// Fills the colour buffer with one colour whenever it is drawn.
class Painter : public txObject {
public:
    explicit Painter(std::array<float, 3> colour_) : colour(colour_) {}
    void Draw() override {
        // A clear ignores the projection, so the jitter cannot alter it: each sample gets exactly
        // the same picture, and a correct average must equal that colour.
        glClearColor(colour[0], colour[1], colour[2], 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    std::array<float, 3> colour;
};

// Paints the colour buffer black when the engine's own backward pass finishes it: after the last
// sample was accumulated and before the antialiasing object returns the average.
class Scribbler : public txObject {
public:
    explicit Scribbler(const txEngine& engine_) : engine(engine_) {}
    void Finish() override {
        // An object with mode 1 is also finished inside each sample. Those calls must leave the
        // buffer alone, since blackening it there could spoil the samples themselves.
        if (engine.cursor != this) return;
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    const txEngine& engine;
};

// The engine's perspective shifted by offset pixels along both axes, as glFrustum builds it.
Matrix jitteredFrustum(double offset, double aspect, int width, int height) {
    const double n = 0.01, f = 1000;
    // Half the height of the near plane for a 45 degree vertical field of view: 0.01 * tan(22.5
    // degrees), about 0.00414.
    const double top = n * std::tan(45.0 / 2 * 3.14159265358979323846 / 180);
    const double right = top * aspect;
    // One pixel covers 2 * right / width on the near plane. Moving the frustum one way moves the
    // image the other way, hence the minus sign. The fallback to 1 avoids a division by zero for
    // an empty side.
    const double dx = -offset * 2 * right / (width > 0 ? width : 1);
    const double dy = -offset * 2 * top / (height > 0 ? height : 1);
    const double l = -right + dx, r = right + dx, b = -top + dy, t = top + dy;
    // Elements are in OpenGL's column-major order, so m[8] and m[9] belong to the third column and
    // carry the shift. They reduce to -2 * offset / width and -2 * offset / height. An offset of
    // 0.246490 at 200x100 gives about -0.002465 and -0.004930. The aspect must not be 0, or r - l
    // would be 0 as well.
    Matrix m{};
    m[0] = static_cast<GLfloat>(2 * n / (r - l));
    m[5] = static_cast<GLfloat>(2 * n / (t - b));
    m[8] = static_cast<GLfloat>((r + l) / (r - l));
    m[9] = static_cast<GLfloat>((t + b) / (t - b));
    m[10] = static_cast<GLfloat>(-(f + n) / (f - n));
    m[11] = -1;
    m[14] = static_cast<GLfloat>(-2 * f * n / (f - n));
    return m;
}

void expectMatrixNear(const Matrix& actual, const Matrix& expected, const std::string& what) {
    for (int i = 0; i < 16; ++i) {
        // The tolerance is absolute up to magnitude 1 and relative above it. At aspect 0.4, m[0]
        // is about 6.04 and may be off by about 1.2e-5, while the tiny shift terms must agree
        // within 2e-6.
        EXPECT_NEAR(actual[i], expected[i], 2e-6 * std::max(1.0f, std::fabs(expected[i])))
            << what << ", element " << i;
    }
}

void drainGlErrors() {
    // Each glGetError call returns and clears one recorded error, so several may need reading
    // before GL_NO_ERROR appears.
    while (glGetError() != GL_NO_ERROR) {
    }
}

class AntialiasChain : public ::testing::Test {
protected:
    void SetUp() override { engine.Reshape(testing::kGlWindowWidth, testing::kGlWindowHeight); }
    // OpenGL state outlives the fixture. A frame leaves its last jittered frustum loaded and the
    // viewport at the row's size, and a refused frustum leaves an error pending. All of this would
    // leak into the next test.
    void TearDown() override {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        engine.Reshape(testing::kGlWindowWidth, testing::kGlWindowHeight);
        drainGlErrors();
    }

    // One frame at the given viewport of the antialiasing object followed by the probe, which
    // records every sample's matrices.
    void RenderProbed(txObj_Antialias& antialias, MatrixProbe& probe, int width, int height) {
        engine.Reshape(width, height);
        // Passing the object's own mode keeps the value its constructor gave it, which is where
        // the sample count is held until the frame is set up.
        engine.AddObject(&antialias, antialias.mode);
        engine.AddObject(&probe, 0);
        engine.Init();
        engine.Render();
    }

    // The returned reference stays valid while more recorders are added, because a deque does not
    // move its elements when it grows at the end. The chain also holds their addresses, so a
    // vector would not do here.
    RecordingObject& Recorder(const char* name) {
        recorders.emplace_back(name, events, engine);
        return recorders.back();
    }

    txEngine engine;
    std::vector<std::string> events;
    // Declared after engine and events because the recorders keep references to both, so they are
    // destroyed first.
    std::deque<RecordingObject> recorders;
};

TEST_F(AntialiasChain, FourSamplesDrawTheRestFourTimesAndBracketEachSample) {
    txObj_Antialias antialias(4);
    RecordingObject& a = Recorder("A");
    RecordingObject& b = Recorder("B");
    RecordingObject& c = Recorder("C");
    engine.AddObject(&antialias, antialias.mode);
    engine.AddObject(&a, 0);
    engine.AddObject(&b, 1);
    engine.AddObject(&c, 3);
    for (RecordingObject* r : {&a, &b, &c}) r->watched = &antialias;
    engine.Init();
    // The object behind the antialiasing object is already remembered when Init ends, before any
    // frame cuts the link. The frame checks below depend on it.
    ASSERT_EQ(antialias.savedNext, &a);

    std::vector<std::string> frame;
    for (int sample = 0; sample < 4; ++sample) {
        // Draws go forward and finishes go backward. A has mode 0 and gets no Finish. C joins with
        // mode 3 yet is finished like a mode-1 object from the first sample on, whereas the engine
        // itself would draw it a second time.
        for (const char* e : {"sample A.Draw", "sample B.Draw", "sample C.Draw", "sample C.Finish", "sample B.Finish"}) {
            frame.push_back(e);
        }
    }
    // The engine's backward pass: both bracketing objects, then the antialiasing object's return.
    frame.push_back("engine C.Finish");
    frame.push_back("engine B.Finish");

    // The second frame starts from what the first left behind, with C at mode 1 instead of 3 and
    // the link restored, and must still produce the same calls.
    for (int f = 0; f < 2; ++f) {
        events.clear();
        engine.Render();
        EXPECT_EQ(events, frame) << "frame " << f;
        EXPECT_EQ(antialias.next, &a) << "frame " << f;
        EXPECT_EQ(antialias.mode, 1);
        EXPECT_EQ(a.mode, 0);
        EXPECT_EQ(b.mode, 1);
        EXPECT_EQ(c.mode, 1) << "a mode-3 object leaves the first sample with mode 1";
    }
    // Every call, the engine's own Finish calls included, came while the forward pass was cut.
    for (RecordingObject* r : {&a, &b, &c}) EXPECT_EQ(r->uncutCalls, 0);
}

TEST_F(AntialiasChain, UnsupportedCountLeavesTheDrawingToTheEngine) {
    txObj_Antialias antialias(5);
    RecordingObject& a = Recorder("A");
    RecordingObject& b = Recorder("B");
    RecordingObject& c = Recorder("C");
    MatrixProbe probe;
    engine.AddObject(&antialias, antialias.mode);
    engine.AddObject(&a, 0);
    engine.AddObject(&b, 1);
    engine.AddObject(&c, 3);
    engine.AddObject(&probe, 0);
    engine.Init();
    engine.Render();

    // The engine's own handling of the modes: C, with mode 3, is drawn on the way forward and
    // again on the way back, before B gets its Finish. A, with mode 0, is only drawn.
    const std::vector<std::string> expected = {"engine A.Draw", "engine B.Draw", "engine C.Draw",
                                               "engine C.Draw", "engine B.Finish"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(antialias.mode, 5);
    EXPECT_EQ(antialias.next, &a);
    EXPECT_EQ(c.mode, 3);
    // One entry means one draw and no samples. With an offset of 0 the width and height passed
    // below have no effect, and only the aspect of 1 matters.
    ASSERT_EQ(probe.projections.size(), 1u);
    expectMatrixNear(probe.projections[0], jitteredFrustum(0, 1, 256, 256), "the engine's own perspective");
}

TEST_F(AntialiasChain, NothingAfterItDrawsNothingAndReturnsTheFrame) {
    // This object stands before the antialiasing object, so it belongs to the engine's pass and is
    // drawn once in spite of the four samples.
    RecordingObject& before = Recorder("R");
    txObj_Antialias antialias(4);
    engine.AddObject(&before, 0);
    engine.AddObject(&antialias, antialias.mode);
    engine.Init();
    // Painted before the frame, with nothing in the chain to repaint it. The same colour
    // afterwards shows that the antialiasing object did not replace the frame with an empty
    // result. As bytes it is 102, 153, 204, for example 0.4 * 255 = 102.
    glClearColor(0.4f, 0.6f, 0.8f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    engine.Render();

    EXPECT_EQ(events, std::vector<std::string>{"engine R.Draw"});
    EXPECT_EQ(antialias.next, nullptr);
    GLubyte pixel[4];
    glReadBuffer(GL_BACK);
    glReadPixels(128, 128, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_NEAR(pixel[0], 102, 2);
    EXPECT_NEAR(pixel[1], 153, 2);
    EXPECT_NEAR(pixel[2], 204, 2);
}

struct JitterRow {
    int32_t count;
    int width;
    int height;
};

// GoogleTest finds this overload through the argument's type and uses it to name the failing row.
void PrintTo(const JitterRow& row, std::ostream* out) {
    *out << row.count << " samples at " << row.width << "x" << row.height;
}

class AntialiasJitter : public AntialiasChain, public ::testing::WithParamInterface<JitterRow> {};

TEST_P(AntialiasJitter, EachSampleSeesTheJitteredFrustumAndAnIdentityModelview) {
    const JitterRow& row = GetParam();
    txObj_Antialias antialias(row.count);
    MatrixProbe probe;
    RenderProbed(antialias, probe, row.width, row.height);

    ASSERT_EQ(probe.projections.size(), static_cast<size_t>(row.count));
    // 200x100 gives 2 and 100x250 gives 0.4. The cast prevents integer division, which would turn
    // the second into 0.
    const double aspect = static_cast<double>(row.width) / row.height;
    Matrix identity{};
    identity[0] = identity[5] = identity[10] = identity[15] = 1;
    for (int32_t i = 0; i < row.count; ++i) {
        const std::string what = "sample " + std::to_string(i);
        // The offsets come from the object under test, so this checks how they are applied and in
        // which order, not their values.
        expectMatrixNear(probe.projections[i],
                         jitteredFrustum(antialias.offsets[i], aspect, row.width, row.height), what);
        expectMatrixNear(probe.modelviews[i], identity, what);
    }
    // The last sample's frustum stays after the frame.
    Matrix after;
    glGetFloatv(GL_PROJECTION_MATRIX, after.data());
    expectMatrixNear(after, probe.projections.back(), "after the frame");
}

// The non-square rows make the horizontal and vertical shift terms differ, so swapping width and
// height would show.
INSTANTIATE_TEST_SUITE_P(Table, AntialiasJitter,
                         ::testing::Values(JitterRow{2, 256, 256}, JitterRow{3, 256, 256}, JitterRow{4, 256, 256},
                                           JitterRow{8, 256, 256}, JitterRow{15, 256, 256},
                                           JitterRow{16, 256, 256}, JitterRow{24, 256, 256},
                                           JitterRow{66, 256, 256}, JitterRow{2, 200, 100},
                                           JitterRow{4, 100, 250}));

struct ViewportRow {
    int width;
    int height;
};

void PrintTo(const ViewportRow& row, std::ostream* out) {
    *out << row.width << "x" << row.height;
}

class AntialiasShift : public AntialiasChain, public ::testing::WithParamInterface<ViewportRow> {};

// The frustum's shift moves the image by (-m[8] * width / 2, -m[9] * height / 2) pixels.
TEST_P(AntialiasShift, TwoSamplesShiftByAQuarterPixelDiagonally) {
    const ViewportRow& row = GetParam();
    txObj_Antialias antialias(2);
    MatrixProbe probe;
    RenderProbed(antialias, probe, row.width, row.height);

    ASSERT_EQ(probe.projections.size(), 2u);
    // Written out instead of read from antialias.offsets, so a change to the two-sample offsets
    // fails here even though the jitter test would follow it. The first sample moves right and up,
    // the second by the same amount left and down.
    const float expected[2] = {0.246490f, -0.246490f};
    for (int i = 0; i < 2; ++i) {
        const Matrix& m = probe.projections[i];
        EXPECT_NEAR(-m[8] * row.width / 2, expected[i], 1e-4) << "sample " << i << " x";
        EXPECT_NEAR(-m[9] * row.height / 2, expected[i], 1e-4) << "sample " << i << " y";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, AntialiasShift,
                         ::testing::Values(ViewportRow{256, 256}, ViewportRow{200, 100}, ViewportRow{64, 250}));

class AntialiasEmptyViewport : public AntialiasChain, public ::testing::WithParamInterface<ViewportRow> {};

// An empty side counts as one pixel in the shift. With no width the aspect is 0 and the frustum
// has no width either: OpenGL refuses it and the sample keeps the identity loaded before.
TEST_P(AntialiasEmptyViewport, GivesFiniteMatrices) {
    const ViewportRow& row = GetParam();
    txObj_Antialias antialias(8);
    MatrixProbe probe;
    RenderProbed(antialias, probe, row.width, row.height);

    ASSERT_EQ(probe.projections.size(), 8u);
    Matrix identity{};
    identity[0] = identity[5] = identity[10] = identity[15] = 1;
    for (int i = 0; i < 8; ++i) {
        const Matrix& m = probe.projections[i];
        for (GLfloat v : m) EXPECT_TRUE(std::isfinite(v));
        // The zero-width case must not reach jitteredFrustum, which would divide by zero. The
        // aspect is read from the world because height can be 0 here and width / height would have
        // no usable value. With height 0 the vertical term m[9] becomes -2 * offset.
        const Matrix expected = row.width == 0 ? identity
                                               : jitteredFrustum(antialias.offsets[i], engine.world->aspect,
                                                                 row.width, row.height);
        expectMatrixNear(m, expected, "sample " + std::to_string(i));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, AntialiasEmptyViewport,
                         ::testing::Values(ViewportRow{0, 0}, ViewportRow{0, 100}, ViewportRow{100, 0}));

class AntialiasAverage : public AntialiasChain, public ::testing::WithParamInterface<int32_t> {};

TEST_P(AntialiasAverage, UniformFrameComesBackAsItsColour) {
    txObj_Antialias antialias(GetParam());
    Painter painter({0.4f, 0.6f, 0.8f});
    Scribbler scribbler(engine);
    engine.AddObject(&antialias, antialias.mode);
    engine.AddObject(&painter, 0);
    // Mode 1 gives the scribbler its Finish in the engine's backward pass, which runs before the
    // antialiasing object in front of it is finished.
    engine.AddObject(&scribbler, 1);
    engine.Init();
    // The frame starts black and the scribbler blackens it again near the end, so the painter's
    // colour can be read back only if the stored average was returned.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    engine.Render();

    glReadBuffer(GL_BACK);
    // The centre and two points near opposite corners, to show that the whole window is returned
    // and not just a part.
    for (auto [x, y] : {std::pair{128, 128}, std::pair{3, 250}, std::pair{255, 0}}) {
        GLubyte pixel[4];
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        EXPECT_NEAR(pixel[0], 102, 2) << x << "," << y;
        EXPECT_NEAR(pixel[1], 153, 2) << x << "," << y;
        // The tolerance allows for rounding but still notices a missing sample: with 66 equal
        // shares, losing one would lower blue from 204 to about 201.
        EXPECT_NEAR(pixel[2], 204, 2) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, AntialiasAverage, ::testing::Values(2, 3, 4, 8, 15, 16, 24, 66));

}  // namespace
