// The least a GLUT program does to show one frame: a 640 x 480 window of the viewer's display mode
// (RGBA, double, depth, alpha, accumulation, stencil), one cleared frame swapped, exit. The peer of
// the viewer's start in startup.sh.
#include <GL/freeglut.h>

#include <cstdlib>

namespace {

void display() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glutSwapBuffers();
    glFinish();
    std::exit(0);
}

}  // namespace

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH | GLUT_ALPHA | GLUT_ACCUM | GLUT_STENCIL);
    glutInitWindowSize(640, 480);
    glutCreateWindow("bare");
    glutDisplayFunc(display);
    glutMainLoop();
    return 1;
}
