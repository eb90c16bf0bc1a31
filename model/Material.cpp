/*
 * Resolves a material's texture paths, binds its textures for drawing and gives them back. Paths
 * have to be joined before the textures are loaded from them, and release needs the GL context
 * that made the textures. Colours and alpha settings survive a release.
 */
#include "model/Material.h"

#include "engine/GLExtensions.h"
#include "model/SharedTexture.h"
#include "platform/PathRules.h"

void Material::prefixTexturePaths(const std::string& directory) {
    for (TextureMap& map : maps)
        if (!map.fileName.empty()) map.fileName = platform::joinPath(directory, map.fileName);
}

void Material::release() {
    for (int i = kMapCount - 1; i >= 0; --i) {
        TextureMap& map = maps[i];
        if (map.shared) {
            // The last map that holds a shared texture deletes it.
            map.texture = 0;
            map.shared.reset();
        } else if (map.texture != 0) {
            glDeleteTextures(1, &map.texture);
            map.texture = 0;
        }
        map.fileName.clear();
    }
    name.clear();
}

void Material::apply() const {
    glColor4fv(colour);
    for (const TextureMap& map : maps) {
        if (map.texture == 0 || map.unit == -1) continue;
        if (glext::glActiveTextureARB)
            glext::glActiveTextureARB(GL_TEXTURE0_ARB + map.unit);
        else if (map.unit != 0)
            continue;
        // Enabling and binding act on the active unit, so the unit must be selected first.
        glEnable(map.target);
        glBindTexture(map.target, map.texture);
        map.applyTextureMatrix();
    }
}
