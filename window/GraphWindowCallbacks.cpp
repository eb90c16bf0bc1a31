#include "window/GraphWindowCallbacks.h"

#include "engine/txEngine.h"
#include "engine/txErrorFile.h"
#include "engine/txWorld.h"
#include "platform/Sleep.h"
#include "engine/Camera.h"
#include "window/ViewerExtras.h"
#include "window/txGraphWindow.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace graphwindow {
namespace {

constexpr int kFrameMilliseconds = 30;
constexpr int kMinuteMilliseconds = 60000;
constexpr int kBorder = 5;

PointerWarp pointerWarp = glutWarpPointer;

// The current window when it has an engine (and so a world).
txGraphWindow* windowWithEngine() {
    txGraphWindow* window = txGraphWindow::current();
    return window && window->engine ? window : nullptr;
}

// The current window when input can steer: it has an engine and a steering camera.
txGraphWindow* windowWithCamera() {
    txGraphWindow* window = windowWithEngine();
    return window && window->camera ? window : nullptr;
}

void move(Camera& camera, float amount) {
    for (int i = 0; i < 3; ++i) camera.position[i] += camera.direction[i] * amount;
}

}  // namespace

void setPointerWarp(PointerWarp warp) { pointerWarp = warp ? warp : glutWarpPointer; }

void warpPointer(int x, int y) { pointerWarp(x, y); }

void reshape(int width, int height) {
    txGraphWindow* window = windowWithEngine();
    if (window) window->engine->Reshape(width, height);
}

void drawFrame(txGraphWindow& window) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    window.engine->Render();
    glPopMatrix();
    if (window.extras) window.extras->afterScene(window);
    glutSwapBuffers();
}

namespace {

void drawOrWait() {
    txGraphWindow* window = windowWithEngine();
    if (!window) return;
    if (window->extras && window->extras->fixedStep()) {
        window->extras->fixedStepDisplay(*window);
        glutPostRedisplay();
        return;
    }
    platform::getSystemTime(window->now);
    int elapsed = window->FrameMilliseconds(window->now) - window->FrameMilliseconds(window->lastFrame);
    if (elapsed < 0) elapsed += kMinuteMilliseconds;
    if (elapsed > kFrameMilliseconds) {
        window->engine->world->time += elapsed / kFrameMilliseconds;
        window->lastFrame = window->now;
        drawFrame(*window);
    } else {
        // Waiting here instead of returning at once keeps the continuous redisplay from holding a
        // whole core between frames; the frame is due once more than 30 ms have passed.
        int wait = kFrameMilliseconds + 1 - elapsed;
        platform::sleepMilliseconds(wait < kMaxIdleSleepMilliseconds ? wait : kMaxIdleSleepMilliseconds);
    }
    glutPostRedisplay();
}

}  // namespace

void display() {
    // Nothing may unwind through GLUT's C frames: a frame that finds no memory ends the viewer with
    // the reason instead of an abort.
    try {
        drawOrWait();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvalis: a frame could not be drawn: %s\n", error.what());
        txGraphWindow* window = windowWithEngine();
        if (window) window->engine->log->Write(0, "Window. Frame failed", error.what());
        std::exit(1);
    }
}

void keyboard(unsigned char key, int, int) {
    // Escape closes even a window without an engine.
    if (key == 27 && txGraphWindow::current()) txGraphWindow::current()->Close();
    txGraphWindow* window = windowWithCamera();
    if (!window) return;
    if (window->extras && window->extras->key(key)) return;
    Camera& camera = *window->camera;
    switch (key) {
        case 13: window->engine->world->time += 1; break;
        case 'w': move(camera, 0.5f); break;
        case 's': move(camera, -0.5f); break;
        case 'a': Turn(camera, 0.1f); break;
        case 'd': Turn(camera, -0.1f); break;
        default: break;
    }
}

void special(int key, int, int) {
    txGraphWindow* current = txGraphWindow::current();
    if (current && current->extras && current->extras->specialKey(*current, key)) return;
    txGraphWindow* window = windowWithCamera();
    if (!window) return;
    Camera& camera = *window->camera;
    switch (key) {
        case GLUT_KEY_LEFT: Turn(camera, 0.02f); break;
        case GLUT_KEY_RIGHT: Turn(camera, -0.02f); break;
        case GLUT_KEY_UP: move(camera, 0.2f); break;
        case GLUT_KEY_DOWN: move(camera, -0.2f); break;
        default: break;
    }
}

void mouse(int button, int state, int x, int y) {
    txGraphWindow* window = windowWithCamera();
    if (!window) return;
    if (window->extras && window->extras->mouse(*window, button, state, x, y)) return;
    // GLUT reports the wheel as buttons 3 and 4; a notch is a press and a release, so 7 degrees.
    if (button == 3) window->camera->pitch -= 3.5f;
    else if (button == 4) window->camera->pitch += 3.5f;
}

void motion(int x, int y) {
    txGraphWindow* window = windowWithCamera();
    if (!window) return;
    if (window->extras && window->extras->motion(*window, x, y)) return;
    // Only the sign of the movement counts: one motion event is one fixed step.
    float h = x > window->lastMouseX ? -0.25f : x < window->lastMouseX ? 0.25f : 0.0f;
    float v = y > window->lastMouseY ? -0.4f : y < window->lastMouseY ? 0.4f : 0.0f;
    const int width = window->engine->world->viewportWidth;
    const int height = window->engine->world->viewportHeight;
    if (x > width - kBorder || x < kBorder) pointerWarp(width / 2, y);
    if (y > height - kBorder || y < kBorder) pointerWarp(x, height / 2);
    window->lastMouseX = x;
    window->lastMouseY = y;
    Camera& camera = *window->camera;
    for (int i = 0; i < 3; ++i) camera.position[i] += camera.up[i] * v;
    Strafe(camera, h);
}

}  // namespace graphwindow
