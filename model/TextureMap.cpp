/*
 * Turns a texture slot into a GL texture and sets the texture matrix for it. loadTexture takes
 * pixels already decoded if there are any, otherwise a file, then applies the wrap and filter
 * modes and records the outcome in the shared entry, where later maps find it. applyTextureMatrix
 * depends on the name left by loadTexture, so loading comes first.
 */
#include "model/TextureMap.h"

#include "model/SharedTexture.h"
#include "platform/PathRules.h"
#include "texture/Texture.h"
#include "texture/TextureRegistry.h"

namespace {

GLuint uploaded(Texture& image, GLenum target, bool mipmaps) {
    if (target != GL_TEXTURE_1D && target != GL_TEXTURE_2D) return 0;
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(target, name);
    // With GL's default alignment of 4, a row of 9 bytes would be read as 12 and the following
    // rows would shift.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    image.upload(target, mipmaps);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return name;
}

GLuint fromFile(const std::string& fileName, GLenum target, bool mipmaps) {
    switch (target) {
        case GL_TEXTURE_1D: return createTexture1D(fileName.c_str(), mipmaps);
        case GL_TEXTURE_2D: return createTexture2D(fileName.c_str(), mipmaps);
        case GL_TEXTURE_3D: return createTexture3D(fileName.c_str(), mipmaps);
        default: return 0;
    }
}

}  // namespace

bool TextureMap::loadTexture() {
    texture = 0;
    if (fileName.empty()) return true;
    // The decoded pixels are in GL after this (or never will be).
    std::shared_ptr<Texture> decoded = std::move(image);
    // A failed attempt counts as well: its name of 0 is returned as false, with no second try.
    if (shared && shared->attempted) {
        texture = shared->name;
        return texture != 0;
    }
    // A stored name: the file may differ from it in case.
    texture = decoded ? uploaded(*decoded, target, mipmaps)
                      : fromFile(platform::findInAnyCase(fileName), target, mipmaps);
    const bool defaultModes = wrap[0] == GL_REPEAT && wrap[1] == GL_REPEAT && minFilter == 0 && magFilter == GL_LINEAR;
    if (texture != 0 && !defaultModes) {
        glBindTexture(target, texture);
        glTexParameteri(target, GL_TEXTURE_WRAP_S, wrap[0]);
        glTexParameteri(target, GL_TEXTURE_WRAP_T, wrap[1]);
        if (minFilter != 0) glTexParameteri(target, GL_TEXTURE_MIN_FILTER, minFilter);
        glTexParameteri(target, GL_TEXTURE_MAG_FILTER, magFilter);
    }
    if (shared) {
        shared->attempted = true;
        shared->name = texture;
    }
    return texture != 0;
}

bool TextureMap::applyTextureMatrix() const {
    if (texture == 0 || unit == -1) return false;
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    // GL applies the last call first, so with tiling 2 and offset 0.25 a u of 0.5 becomes 2 × (0.5
    // + 0.25) = 1.5.
    glScalef(tiling[0], tiling[1], 1.0f);
    glTranslatef(offset[0], offset[1], 0.0f);
    return true;
}
