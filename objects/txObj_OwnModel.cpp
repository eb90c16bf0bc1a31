#include "objects/txObj_OwnModel.h"

#include "texture/TextureRegistry.h"

#include <GL/gl.h>

#include <limits>

txObj_OwnModel::txObj_OwnModel(const char* modelFileName, const char* textureFileName, Model* tree)
    : txObj_Model(modelFileName, textureFileName) {
    preloaded = tree;
}

void txObj_OwnModel::Init() {
    // The user's textures: a failure is one line that names the path tried.
    const OneLineLoadMessages oneLine;
    txObj_Model::Init();
    if (!sceneBox) {
        const float far = std::numeric_limits<float>::max();
        collider.minX = collider.minY = collider.minZ = -far;
        collider.maxX = collider.maxY = collider.maxZ = far;
    }
    if (!textureFileName.empty()) return;
    // One white texel without mipmaps: complete, so samplers read white.
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    const GLubyte white[4] = {255, 255, 255, 255};
    glGenTextures(1, &texture.texture);
    glBindTexture(GL_TEXTURE_2D, texture.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
}

void txObj_OwnModel::Draw() {
    drawInStyle(drawStyle, [this] { txObj_Model::Draw(); });
}
