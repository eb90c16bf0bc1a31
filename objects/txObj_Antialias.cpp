#include "objects/txObj_Antialias.h"

#include "engine/MathConstants.h"
#include "engine/PassMode.h"
#include "engine/Projection.h"
#include "engine/txWorld.h"
#include "objects/AntialiasOffsets.h"

#include <GL/gl.h>

#include <cmath>

txObj_Antialias::txObj_Antialias(int32_t sampleCount) {
    offsets = antialiasOffsets(sampleCount);
    if (offsets) {
        count = sampleCount;
        mode = passmode::kDrawThenFinish;
    } else {
        mode = passmode::kNone;
    }
}

void txObj_Antialias::Init() {
    savedNext = next;
}

void txObj_Antialias::Draw() {
    // The engine reads next after this call returns: the forward pass stops here.
    next = nullptr;
    glClear(GL_ACCUM_BUFFER_BIT);
    glDrawBuffer(GL_BACK);
    for (int32_t i = 0; i < count; ++i) {
        LoadJitteredProjection(offsets[i]);
        // The colour buffer is left as it is between samples.
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawSample();
        glAccum(GL_ACCUM, 1.0f / static_cast<float>(count));
    }
}

void txObj_Antialias::Finish() {
    glDrawBuffer(GL_BACK);
    glAccum(GL_RETURN, 1.0f);
    next = savedNext;
}

// The engine's perspective (45 degrees, near 0.01, far 1000) shifted by offset pixels along both axes.
void txObj_Antialias::LoadJitteredProjection(float offset) const {
    const double nearPlane = projection::kNearPlane, farPlane = projection::kFarPlane;
    const double halfAngle = projection::kFieldOfViewDegrees * kPi / 180 / 2;
    const double top = nearPlane * std::sin(halfAngle) / std::cos(halfAngle);
    const double bottom = -top;
    const double right = top * world->aspect;
    const double left = -right;

    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // A viewport of width or height 0 counts as 1, so the shift stays finite.
    const double width = viewport[2] > 0 ? viewport[2] : 1;
    const double height = viewport[3] > 0 ? viewport[3] : 1;
    const double dx = -offset * (right - left) / width;
    const double dy = -offset * (top - bottom) / height;

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(left + dx, right + dx, bottom + dy, top + dy, nearPlane, farPlane);
    // The collision actor applies the camera afterwards.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// One sample's drawing of the rest of the chain. Bracketing objects are drawn forward and finished
// backward (mode 1 -> 2 -> 1); objects of mode 3 are drawn once, finished once and left with mode 1.
void txObj_Antialias::DrawSample() {
    txObject* lastVisited = this;
    for (txObject* object = savedNext; object; object = object->next) {
        lastVisited = object;
        switch (object->mode) {
        case passmode::kDraw:
        case passmode::kDrawBothWays:
            object->Draw();
            break;
        case passmode::kDrawThenFinish:
            object->Draw();
            object->mode = passmode::kFinish;
            break;
        default:
            break;
        }
    }
    // Back down to the sentinel, past this object and those before it.
    for (txObject* object = lastVisited; object; object = object->prev) {
        if (object->mode == passmode::kFinish || object->mode == passmode::kDrawBothWays) {
            object->Finish();
            object->mode = passmode::kDrawThenFinish;
        }
    }
}
