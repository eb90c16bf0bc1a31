/*
 * Deletes the texture it owns, which needs the GL context current.
 */
#include "model/SharedTexture.h"

SharedTexture::~SharedTexture() {
    if (name != 0) glDeleteTextures(1, &name);
}
