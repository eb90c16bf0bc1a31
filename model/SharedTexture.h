#pragma once
#include <GL/gl.h>

// A GL texture that maps of several meshes of one model use: made by the first map that loads it,
// deleted when the last map that holds it lets go.
struct SharedTexture {
    SharedTexture() = default;
    ~SharedTexture();
    SharedTexture(const SharedTexture&) = delete;
    SharedTexture& operator=(const SharedTexture&) = delete;

    bool attempted = false;  // a map has tried to load it; name 0 then means it failed
    GLuint name = 0;
};
