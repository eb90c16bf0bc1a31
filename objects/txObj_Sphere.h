#pragma once
#include "objects/txObjectAdv.h"
#include "objects/txcSphere.h"

#include <GL/glu.h>

// A large GLU sphere with a sphere-mapped texture, and the collider that keeps the camera out of it.
// Added with mode 3: drawn in both passes.
// State left behind: GL_DEPTH_TEST enabled; GL_TEXTURE_2D, GL_TEXTURE_GEN_S and GL_TEXTURE_GEN_T
// disabled; the modelview matrix as it was.
class txObj_Sphere : public txObjectAdv {
public:
    txObj_Sphere();
    ~txObj_Sphere() override;
    txObj_Sphere(const txObj_Sphere&) = delete;
    txObj_Sphere& operator=(const txObj_Sphere&) = delete;

    // Loads the texture, takes the program, sets the material and the place, registers the collider.
    void Init() override;
    void Draw() override;

    // Rejects points inside the sphere (mode 1); linked into the world's chain by Init.
    txcSphere collider;
    float radius = 10;
    GLUquadric* quadric;
};
