#include "model/TextureMap.h"

#include "model/SharedTexture.h"
#include "platform/PathRules.h"
#include "texture/TextureRegistry.h"

bool TextureMap::loadTexture() {
    texture = 0;
    if (fileName.empty()) return true;
    if (shared && shared->attempted) {
        texture = shared->name;
        return texture != 0;
    }
    // A stored name: the file may differ from it in case.
    const std::string path = platform::findInAnyCase(fileName);
    switch (target) {
        case GL_TEXTURE_1D:
            texture = createTexture1D(path.c_str(), mipmaps);
            break;
        case GL_TEXTURE_2D:
            texture = createTexture2D(path.c_str(), mipmaps);
            break;
        case GL_TEXTURE_3D:
            texture = createTexture3D(path.c_str(), mipmaps);
            break;
        default:
            break;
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
    glScalef(tiling[0], tiling[1], 1.0f);
    glTranslatef(offset[0], offset[1], 0.0f);
    return true;
}
