#pragma once
#include <GL/gl.h>

// One light of the world; only the first of the world's eight is filled and used.
struct txLight {
    GLenum light = GL_LIGHT0;
    float position[4] = {0, 100, 0, -1};
    float modelAmbient[4] = {1, 1, 1, 1};
    float ambient[4] = {1, 1, 1, 1};
    float diffuse[4] = {1, 1, 1, 1};
    float specular[4] = {1, 1, 1, 1};
};
