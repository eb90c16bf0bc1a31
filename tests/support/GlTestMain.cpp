// main() of every gl and e2e test binary: one GLUT window, opened once, gives every test a current
// context with the viewer's display mode (double buffer, alpha, depth, stencil, accumulation).
#include "tests/support/GlContext.h"

#include "tests/support/HeldDisplay.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class GlEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) {
            GTEST_SKIP() << "no X display";
        }
        int argc = 1;
        char name[] = "orvalis-test";
        char* argv[] = {name, nullptr};
        {
            const testsupport::HeldDisplay held;
            glutInit(&argc, argv);
        }
        glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_ACCUM | GLUT_ALPHA | GLUT_DEPTH | GLUT_STENCIL);
        glutInitWindowPosition(0, 0);
        glutInitWindowSize(testing::kGlWindowWidth, testing::kGlWindowHeight);
        glutCreateWindow("orvalis-test");
        glutDisplayFunc([] {});
        // Let the window be mapped so that reads of the back buffer are defined.
        for (int i = 0; i < 5; ++i) glutMainLoopEvent();
    }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new GlEnvironment);
    return RUN_ALL_TESTS();
}
