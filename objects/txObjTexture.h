#pragma once
#include <GL/gl.h>

class ShaderProgram;

// Holder of an object's 2D texture.
class txObjTexture {
public:
    class txTexture {
    public:
        explicit txTexture(ShaderProgram** program) : program(program) {}

        // The name becomes createTexture2D's answer with mipmaps: 0 (the default texture) on failure.
        virtual void Load(const char* fileName);
        // With a program: makes it current and selects GL_TEXTURE0 + unit. Without one the active
        // unit is left alone. In both cases binds the name to GL_TEXTURE_2D.
        virtual void Bind(int unit);
        // Deletes the name; the part then holds no texture again.
        virtual void Release();

        // All bits set: no texture (deleting that name is harmless).
        GLuint texture = ~0u;
        // The owning object's program field, which its Init fills later.
        ShaderProgram** program;
    };

    explicit txObjTexture(ShaderProgram** program) : texture(program) {}

    txTexture texture;
};
