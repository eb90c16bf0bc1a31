/*
 * Draws a textured sphere through a GLU quadric and gives the world a collider of the same size.
 * The constructor creates the quadric, Init fills in texture, program, material, place and
 * collider, and Draw applies them around one gluSphere call. Init uses world, so that must be set
 * beforehand.
 */
#include "objects/txObj_Sphere.h"

#include "engine/ColliderMode.h"
#include "engine/txWorld.h"

#include <GL/gl.h>

txObj_Sphere::txObj_Sphere() : quadric(gluNewQuadric()) {}

txObj_Sphere::~txObj_Sphere() {
    if (quadric) gluDeleteQuadric(quadric);
}

void txObj_Sphere::Init() {
    texture.Load("../Resources/Images/Kernel.jpg");
    program = world->Find();
    color.shininess = 20;
    const float diffuse[4] = {1, 1, 1, 0.5f};
    const float specular[4] = {0.9f, 0.7f, 0.7f, 1};
    for (int i = 0; i < 4; ++i) {
        color.diffuse[i] = diffuse[i];
        color.specular[i] = specular[i];
    }
    matrix.translation[1] = -8;

    // The collider gets copies of the place and radius: moving the matrix or changing radius after
    // Init does not move or resize it. The height repeats the -8 set above, so change both
    // together.
    collider.centreX = matrix.translation[0];
    collider.centreY = -8;
    collider.centreZ = matrix.translation[2];
    collider.radius = radius;
    collider.mode = collidermode::kKeepOutside;
    collider.prev = nullptr;
    collider.next = nullptr;
    // The world receives the address of a member, not a separate allocation.
    world->AddCollider(&collider);
}

void txObj_Sphere::Draw() {
    // gluNewQuadric answers null only when memory ran out; there is nothing to draw with then.
    if (!quadric) return;
    glPushMatrix();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_TEXTURE_GEN_S);
    glEnable(GL_TEXTURE_GEN_T);
    matrix.Apply();
    color.Apply();
    gluQuadricTexture(quadric, GL_TRUE);
    // Generated coordinates replace the quadric's own: the texture follows the view.
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    texture.Bind(0);
    gluSphere(quadric, radius, 50, 50);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
}
