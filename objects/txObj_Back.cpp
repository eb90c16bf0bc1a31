#include "objects/txObj_Back.h"

#include "engine/MathConstants.h"
#include "engine/txWorld.h"

#include <GL/gl.h>

#include <cmath>

namespace {
constexpr float kPiF = static_cast<float>(kPi);
// Half the height that the 45-degree view shows at the quad's distance of 1.5.
const float kViewHalfHeight = 1.5f * std::tan(22.5f * kPiF / 180);
}  // namespace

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

    scroll = -0.5f * std::sin(world->shownCamera.pitch * kPiF / 180);
    if (scroll < 0) scroll = 0;

    matrix.Apply();
    color.Apply();
    texture.Bind(0);

    // Half-size 1 at 1.5 in front of the eye covers the 45-degree view up to an aspect of
    // 1 / kViewHalfHeight (about 1.609). A wider view gets a quad just as wide as it, and the image
    // spreads around its middle in proportion (s beyond [0, 1] repeats), so the clouds keep their shape.
    float halfWidth = kViewHalfHeight * world->aspect;
    if (!(halfWidth > 1)) halfWidth = 1;
    const float left = 0.5f - halfWidth / 2, right = 0.5f + halfWidth / 2;
    glBegin(GL_QUADS);
    glNormal3f(0, 0, 1);
    glTexCoord2f(left, scroll);
    glVertex2f(-halfWidth, -1);
    glTexCoord2f(right, scroll);
    glVertex2f(halfWidth, -1);
    glTexCoord2f(right, scroll + 0.5f);
    glVertex2f(halfWidth, 1);
    glTexCoord2f(left, scroll + 0.5f);
    glVertex2f(-halfWidth, 1);
    glEnd();

    glEnable(GL_FOG);
    glPopMatrix();
}
