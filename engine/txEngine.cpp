/*
 * Owns the log, the world and a doubly linked chain of scene objects, and drives the chain through
 * set-up and drawing. Objects are linked first, then Init sets the shared OpenGL state and
 * initialises them in chain order, and Render walks the chain forward and back. Init and Reshape
 * need a current OpenGL context.
 */
#include "engine/txEngine.h"

#include "engine/txErrorFile.h"
#include "engine/DrainGLErrors.h"
#include "engine/GLExtensions.h"
#include "engine/PassMode.h"
#include "engine/Projection.h"
#include "engine/txWorld.h"

#include <GL/gl.h>
#include <GL/glu.h>

// The plain txObject at the head is a sentinel: last is never null, so LinkObject needs no empty
// case, and kNone keeps both passes from calling it.
txEngine::txEngine(const char* logPath) {
    first = new txObject;
    first->mode = passmode::kNone;
    last = first;
    cursor = first;
    log = new txErrorFile(logPath);
    world = new txWorld(log);
    log->Write(0, "txEngine.Constructor", "Done");
}

txEngine::~txEngine() {
    DrainGLErrors(log);
    delete log;
    delete world;
    delete first;
}

// Leaves the object's own next untouched: it must be null on entry, or the forward walk runs on
// past last.
void txEngine::LinkObject(txObject* object) {
    object->prev = last;
    object->world = world;
    last->next = object;
    last = object;
}

void txEngine::AddObject(txObject* object, int32_t mode) {
    LinkObject(object);
    object->mode = mode;
}

void txEngine::Init() {
    glEnableClientState(GL_VERTEX_ARRAY);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_LIGHTING);
    glEnable(GL_RESCALE_NORMAL);
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);

    const txLight& light = world->lights[0];
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, light.modelAmbient);
    glLightfv(light.light, GL_AMBIENT, light.ambient);
    glLightfv(light.light, GL_DIFFUSE, light.diffuse);
    glLightfv(light.light, GL_SPECULAR, light.specular);
    // OpenGL transforms the position by the modelview matrix current at this call.
    glLightfv(light.light, GL_POSITION, light.position);
    glEnable(light.light);

    // Linear fog ignores the density on the fixed pipeline; the shader receives it.
    glFogfv(GL_FOG_COLOR, world->fogColour);
    glFogf(GL_FOG_DENSITY, world->fogDensity);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_START, 7);
    glFogf(GL_FOG_END, 100);
    glEnable(GL_FOG);

    glHint(GL_FOG_HINT, GL_NICEST);
    glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);

    // Filled before the first object loads a texture: compressed and volume images need its entries.
    glext::loadGLExtensions();
    for (txObject* object = first; object; object = object->next) object->Init();
    log->Write(0, "txEngine.Init", "Done");
}

// With A as kDrawThenFinish, B as kDraw and C as kDrawBothWays, the calls are A.Draw, B.Draw,
// C.Draw, C.Draw, A.Finish.
void txEngine::Render() {
    for (cursor = first; cursor; cursor = cursor->next) {
        int32_t mode = cursor->mode;
        if (mode == passmode::kDraw || mode == passmode::kDrawThenFinish || mode == passmode::kDrawBothWays)
            cursor->Draw();
    }
    // Starts from last, not from where the forward pass stopped, so objects cut off by a cleared
    // next still get their backward call.
    for (cursor = last; cursor; cursor = cursor->prev) {
        int32_t mode = cursor->mode;
        if (mode == passmode::kDrawThenFinish || mode == passmode::kFinish)
            cursor->Finish();
        else if (mode == passmode::kDrawBothWays)
            cursor->Draw();
    }
}

void txEngine::Reshape(int width, int height) {
    glViewport(0, 0, width, height);
    world->viewportWidth = width;
    world->viewportHeight = height;
    // A window of height 0 gets the projection of height 1, so the aspect is never inf or NaN.
    world->aspect = static_cast<float>(width) / static_cast<float>(height > 0 ? height : 1);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(projection::kFieldOfViewDegrees, world->aspect, projection::kNearPlane, projection::kFarPlane);
    // Leaves modelview as the selected matrix, so later transforms do not land in the projection.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}
