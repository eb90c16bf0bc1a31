#pragma once
#include <GL/gl.h>

#include <cstdint>
#include <memory>
#include <string>

class Texture;
struct SharedTexture;

// One texture slot of a material. An empty file name means the slot holds no map.
struct TextureMap {
    std::string fileName;
    int32_t unit = 0;               // bound to GL_TEXTURE0 + unit; -1: never applied
    GLuint texture = 0;             // 0: not loaded
    GLenum target = GL_TEXTURE_2D;  // GL_TEXTURE_1D, GL_TEXTURE_2D or GL_TEXTURE_3D
    bool mipmaps = true;
    float offset[2] = {0.0f, 0.0f};  // u, v: added to texture coordinates
    float tiling[2] = {1.0f, 1.0f};  // u, v: texture-coordinate scale
    // Set by a reader when maps of several meshes name one image: the texture is made once, by the
    // first map that loads, and belongs to them together (see Material::release).
    std::shared_ptr<SharedTexture> shared;
    GLint wrap[2] = {GL_REPEAT, GL_REPEAT};  // s, t: GL_REPEAT, GL_CLAMP_TO_EDGE or GL_MIRRORED_REPEAT
    GLint minFilter = 0;                     // 0: linear, from the mipmaps when there are any
    GLint magFilter = GL_LINEAR;
    // An image decoded while the model was read (one embedded in the model file): uploaded instead of
    // loading fileName, which then only names it.
    std::shared_ptr<Texture> image;

    // Makes the GL texture from image, else from fileName, for target, with the wrap and filter modes;
    // an earlier texture name is not deleted. A shared map takes the shared texture when another map has
    // loaded it already (or failed to).
    // True for an empty file name (nothing to load) and when a texture was made.
    bool loadTexture();

    // Loads tiling × (coordinate + offset) into the texture matrix of the current unit and leaves the
    // matrix mode at GL_TEXTURE. False, doing nothing, when not loaded or when unit is -1.
    bool applyTextureMatrix() const;
};
