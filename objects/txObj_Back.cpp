#include "objects/txObj_Back.h"

#include "engine/txWorld.h"

#include <GL/gl.h>

#include <cmath>

namespace {
constexpr float kPi = 3.14159265358979323846f;
}

void txObj_Back::Init() {
    texture.Load("../Resources/Images/Sky5.jpg");
    program = world->Find();
    const float diffuse[4] = {1, 1, 1, 1};
    const float specular[4] = {0, 10, 10, 10};
    for (int i = 0; i < 4; ++i) {
        color.diffuse[i] = diffuse[i];
        color.specular[i] = specular[i];
    }
    color.shininess = 10;
    matrix.translation[2] = -1.5f;
}

void txObj_Back::Draw() {
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_FOG);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);

    scroll = -0.5f * std::sin(world->shownCamera.pitch * kPi / 180);
    if (scroll < 0) scroll = 0;

    matrix.Apply();
    color.Apply();
    texture.Bind(0);

    // Half-size 1 at 1.5 in front of the eye covers the 45-degree view up to an aspect of about 1.6.
    glBegin(GL_QUADS);
    glNormal3f(0, 0, 1);
    glTexCoord2f(0, scroll);
    glVertex2f(-1, -1);
    glTexCoord2f(1, scroll);
    glVertex2f(1, -1);
    glTexCoord2f(1, scroll + 0.5f);
    glVertex2f(1, 1);
    glTexCoord2f(0, scroll + 0.5f);
    glVertex2f(-1, 1);
    glEnd();

    glEnable(GL_FOG);
    glPopMatrix();
}
