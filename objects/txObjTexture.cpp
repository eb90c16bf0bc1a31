#include <GL/glew.h>

#include "objects/txObjTexture.h"

#include "engine/ShaderProgram.h"
#include "texture/TextureRegistry.h"

void txObjTexture::txTexture::Load(const char* fileName) { texture = createTexture2D(fileName, true); }

void txObjTexture::txTexture::Bind(int unit) {
    if (const ShaderProgram* shader = *program) {
        shader->Use();
        if (glActiveTextureARB) glActiveTextureARB(GL_TEXTURE0_ARB + unit);
    }
    glBindTexture(GL_TEXTURE_2D, texture);
}

void txObjTexture::txTexture::Release() {
    glDeleteTextures(1, &texture);
    // A deleted name may be handed out again; holding it on would delete someone else's texture later.
    texture = ~0u;
}
