/*
 * Holds decoded images in a zeroed heap block and hands them to GL. Loaders fill the block,
 * through setRow or directly, then upload sends it to the texture object already bound to the
 * target. Plain images go as tight rows, so the unpack alignment must be 1 by then: an RGB row 5
 * pixels wide has 15 bytes, and alignment 4 would make GL step 16. Compressed images go level by
 * level, with compressedLevelSize giving each step through the block.
 */
#include "texture/Texture.h"

#include "engine/GLExtensions.h"

#include <GL/glu.h>

#include <cstdlib>
#include <cstring>

namespace {

int formatOf(int components) {
    switch (components) {
        case 1: return GL_ALPHA;
        case 3: return GL_RGB;
        case 4: return GL_RGBA;
        default: return -1;
    }
}

// Zeroed, so bytes a loader does not write are 0; null for sizes that do not fit.
uint8_t* allocatePixels(int width, int height, int components) {
    if (width < 1 || height < 1 || components < 1) return nullptr;
    size_t bytes = 0;
    // Both products are checked, since a wrapped size would yield a block smaller than the rows
    // later written into it.
    if (__builtin_mul_overflow(static_cast<size_t>(width), static_cast<size_t>(height), &bytes) ||
        __builtin_mul_overflow(bytes, static_cast<size_t>(components), &bytes))
        return nullptr;
    return static_cast<uint8_t*>(std::calloc(bytes, 1));
}

bool isDxt1(int format) {
    return format == GL_COMPRESSED_RGB_S3TC_DXT1_EXT || format == GL_COMPRESSED_RGBA_S3TC_DXT1_EXT;
}

}  // namespace

Texture::Texture(int width, int height, int components)
    : width(width),
      height(height),
      components(components),
      format(formatOf(components)),
      pixels(allocatePixels(width, height, components)) {}

// The caller gives the size because blocks do not follow width × height × components. At least one
// byte is requested, as calloc may return null for zero.
Texture::Texture(int width, int height, int components, int format, int levels, size_t byteCount)
    : width(width),
      height(height),
      components(components),
      format(format),
      pixels(static_cast<uint8_t*>(std::calloc(byteCount > 0 ? byteCount : 1, 1))),
      levels(levels) {}

Texture::~Texture() { std::free(pixels); }

void Texture::setRow(int row, const uint32_t* source) {
    if (row < 0 || row >= height || !pixels) return;
    if (components != 1 && components != 3 && components != 4) return;
    const uint8_t* from = reinterpret_cast<const uint8_t*>(source);
    uint8_t* to = pixels + static_cast<size_t>(row) * width * components;
    if (components == 4) {
        std::memcpy(to, from, static_cast<size_t>(width) * 4);
        return;
    }
    // The source always advances 4 bytes and the target 1 or 3, so alpha is dropped, and one
    // component keeps only red.
    for (int x = 0; x < width; ++x, from += 4, to += components) {
        to[0] = from[0];
        if (components == 3) {
            to[1] = from[1];
            to[2] = from[2];
        }
    }
}

bool Texture::upload(GLenum target, bool mipmaps) {
    if (target == GL_TEXTURE_1D) {
        if (mipmaps)
            gluBuild1DMipmaps(target, components, width, format, GL_UNSIGNED_BYTE, pixels);
        else
            glTexImage1D(target, 0, components, width, 0, format, GL_UNSIGNED_BYTE, pixels);
    } else if (mipmaps) {
        gluBuild2DMipmaps(target, components, width, height, format, GL_UNSIGNED_BYTE, pixels);
    } else {
        glTexImage2D(target, 0, components, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    }
    return true;
}

CompressedTexture::CompressedTexture(int width, int height, int components, int format, int levels, size_t byteCount)
    : Texture(width, height, components, format, levels, byteCount) {
    compressed = true;
}

// Without the compressed entry point nothing can be sent: the bound texture stays without an image
// and the upload says so.
bool CompressedTexture::upload(GLenum target, bool mipmaps) {
    if (!glext::glCompressedTexImage2DARB) return false;
    int count = mipmaps ? levels : 1;
    // Must precede the upload of level 0, which is what triggers GL to generate the rest.
    if (mipmaps && levels == 1) glTexParameteri(target, GL_GENERATE_MIPMAP, 1);
    int w = width;
    int h = height;
    size_t offset = 0;
    for (int level = 0; level < count; ++level) {
        // Halving reaches 0 on the shorter side first: 8 x 2 goes 4 x 1, then 2 x 0, sent as 2 x
        // 1.
        if (w == 0) w = 1;
        if (h == 0) h = 1;
        size_t bytes = compressedLevelSize(format, w, h);
        glext::glCompressedTexImage2DARB(target, level, static_cast<GLenum>(format), w, h, 0,
                                         static_cast<GLsizei>(bytes), pixels + offset);
        offset += bytes;
        w /= 2;
        h /= 2;
    }
    return true;
}

size_t compressedLevelSize(int format, int width, int height) {
    // Sides round up to whole 4 x 4 blocks: 5 x 5 in DXT1 takes 2 x 2 blocks, 32 bytes, and 1 x 1
    // still takes 8.
    size_t blocksWide = (static_cast<size_t>(width < 1 ? 1 : width) + 3) / 4;
    size_t blocksHigh = (static_cast<size_t>(height < 1 ? 1 : height) + 3) / 4;
    return blocksWide * blocksHigh * (isDxt1(format) ? 8 : 16);
}
