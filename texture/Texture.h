#pragma once
#include <GL/gl.h>

#include <cstddef>
#include <cstdint>

// A decoded image: height tight rows of width * components bytes, red first, row 0 the bottom row
// handed to GL first (DDS keeps the file's order).
class Texture {
public:
    Texture(int width, int height, int components);
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Uploads into the texture object bound to target (GL_TEXTURE_1D or GL_TEXTURE_2D); always true.
    virtual bool upload(GLenum target, bool mipmaps);

    // Stores one row from width 32-bit pixels (bytes red, green, blue, alpha); rows outside are ignored.
    void setRow(int row, const uint32_t* source);

    int width;
    int height;
    int components;
    int format;  // GL_ALPHA, GL_RGB, GL_RGBA or -1; for compressed images the S3TC format
    uint8_t* pixels = nullptr;
    int levels = 1;
    bool compressed = false;

protected:
    Texture(int width, int height, int components, int format, int levels, size_t byteCount);
};

// S3TC blocks of every mip level, level 0 first.
class CompressedTexture : public Texture {
public:
    CompressedTexture(int width, int height, int components, int format, int levels, size_t byteCount);
    bool upload(GLenum target, bool mipmaps) override;
};

// Bytes of one compressed level of w x h pixels: 8-byte blocks for DXT1 formats, 16 otherwise.
size_t compressedLevelSize(int format, int width, int height);
