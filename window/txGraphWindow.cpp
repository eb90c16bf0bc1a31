/*
 * Opens the GLUT window, hands control to the main loop and ends the process. SetEngine and
 * MakeCurrent belong before Run, since Run initialises the engine it finds and the callbacks act
 * on the current window. Run and Close both finish in exit, so code after them does not run.
 */
#include "window/txGraphWindow.h"

#include "engine/txEngine.h"
#include "engine/txWorld.h"
#include "window/DisplayModeChoice.h"
#include "window/GraphWindowCallbacks.h"
#include "window/ViewerExtras.h"
#include "window/MultisampleStart.h"
#include "window/WindowBounds.h"

#include <GL/freeglut.h>

#include <cstdlib>

namespace {
txGraphWindow* currentWindow = nullptr;
}

txGraphWindow* txGraphWindow::current() { return currentWindow; }

void txGraphWindow::SetEngine(txEngine* engine_) {
    engine = engine_;
    // Points into the engine's world, so the world must exist by now and the pointer is good only
    // as long as the engine.
    camera = engine ? &engine->world->steeringCamera : nullptr;
}

void txGraphWindow::MakeCurrent() { currentWindow = this; }

void txGraphWindow::Run() {
    // No command line: GLUT sees one empty program name.
    int argc = 1;
    char programName[] = "";
    char* argv[] = {programName, nullptr};
    // The display probe may have started GLUT already, before the scene was assembled.
    if (!glutGet(GLUT_INIT_STATE)) glutInit(&argc, argv);
    fitWindowToScreen(*this);
    glutInitDisplayMode(displayModeOf(buffers));
    if (buffers.multisample > 0) askForMultisampling(buffers.multisample);
    glutInitWindowPosition(x, y);
    glutInitWindowSize(width, height);
    windowId = glutCreateWindow(title.c_str());
    if (buffers.multisample > 0) startMultisampling(engine ? engine->log : nullptr);
    // The viewport limit can be read only now that glutCreateWindow has made a context.
    fitWindowToViewportLimit(*this);
    if (fullScreen) glutFullScreen();
    // A normal window keeps the pointer visible; full screen hides it.
    glutSetCursor(fullScreen ? GLUT_CURSOR_NONE : GLUT_CURSOR_INHERIT);

    glutReshapeFunc(graphwindow::reshape);
    glutDisplayFunc(graphwindow::display);
    glutKeyboardFunc(graphwindow::keyboard);
    glutSpecialFunc(graphwindow::special);
    glutMouseFunc(graphwindow::mouse);
    glutMotionFunc(graphwindow::motion);

    // Runs with the context in place and before the loop delivers the first frame.
    if (engine) engine->Init();
    if (extras) extras->engineReady(*this);
    glutMainLoop();
    std::exit(0);
}

void txGraphWindow::Close() {
    if (engine) {
        // The window owns its engine. It goes before the GLUT window, while the GL context still
        // exists, and both pointers are cleared because the camera lay inside it.
        delete engine;
        engine = nullptr;
        camera = nullptr;
    }
    if (currentWindow && currentWindow->windowId) glutDestroyWindow(currentWindow->windowId);
    std::exit(0);
}

void txGraphWindow::ClearTime(platform::SystemTime& record) {
    record.year = 0;
    record.month = 0;
    record.dayOfWeek = 0;
    record.day = 0;
    record.hour = 0;
    record.minute = 0;
    record.second = 0;
}

// Minutes are ignored: 59 s 999 ms gives 59999, and the next millisecond gives 0.
int txGraphWindow::FrameMilliseconds(const platform::SystemTime& record) {
    return record.second * 1000 + record.milliseconds;
}
