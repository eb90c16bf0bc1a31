// S3TC block decoding: a colour block of two RGB 5:6:5 end points and 2-bit indices (DXT1's three-colour
// mode with transparent black when the first end point is not the larger); DXT3 adds 4-bit alphas,
// DXT5 two alpha end points with 3-bit indices. Pixels past the image's edge are dropped.
#include "tools/DxtDecode.h"

#include <GL/gl.h>
#include <GL/glext.h>

namespace {

struct Rgba {
    int r, g, b, a;
};

// Copies each channel's top bits into the low bits that the shift leaves empty, so the range ends
// stay exact: 0 gives 0 and 31 gives 248 | 7 = 255.
Rgba expand565(uint16_t value) {
    int r = value >> 11 & 31, g = value >> 5 & 63, b = value & 31;
    return {r << 3 | r >> 2, g << 2 | g >> 4, b << 3 | b >> 2, 255};
}

// Weighted average in whole numbers, rounded down: 255 and 0 with weights 2 and 1 give 510 / 3 =
// 170. The result is opaque.
Rgba mix(const Rgba& x, const Rgba& y, int wx, int wy) {
    int sum = wx + wy;
    return {(wx * x.r + wy * y.r) / sum, (wx * x.g + wy * y.g) / sum, (wx * x.b + wy * y.b) / sum, 255};
}

void colourBlock(const uint8_t* block, bool threeColourAllowed, Rgba texels[16]) {
    uint16_t c0 = static_cast<uint16_t>(block[0] | block[1] << 8);
    uint16_t c1 = static_cast<uint16_t>(block[2] | block[3] << 8);
    Rgba palette[4] = {expand565(c0), expand565(c1), {}, {}};
    // With threeColourAllowed false, equal or reversed end points still give four opaque colours.
    if (c0 > c1 || !threeColourAllowed) {
        palette[2] = mix(palette[0], palette[1], 2, 1);
        palette[3] = mix(palette[0], palette[1], 1, 2);
    } else {
        palette[2] = mix(palette[0], palette[1], 1, 1);
        palette[3] = {0, 0, 0, 0};
    }
    // The last byte is widened to unsigned before the shift by 24, which could otherwise reach the
    // sign bit of an int. Texel 0 has the lowest two bits.
    uint32_t indices = block[4] | block[5] << 8 | block[6] << 16 | static_cast<uint32_t>(block[7]) << 24;
    for (int i = 0; i < 16; ++i) texels[i] = palette[indices >> (2 * i) & 3];
}

void explicitAlpha(const uint8_t* block, Rgba texels[16]) {
    // Two texels share a byte, low half first; times 17 spreads 0 to 15 over 0 to 255.
    for (int i = 0; i < 16; ++i) texels[i].a = (block[i / 2] >> (4 * (i % 2)) & 15) * 17;
}

void interpolatedAlpha(const uint8_t* block, Rgba texels[16]) {
    int a0 = block[0], a1 = block[1];
    int alphas[8] = {a0, a1};
    // The order of the end points picks the table: a0 = 255, a1 = 0 gives six steps between them,
    // the first 6 * 255 / 7 = 218; otherwise four steps, then 0 and 255.
    if (a0 > a1) {
        for (int i = 1; i < 7; ++i) alphas[i + 1] = ((7 - i) * a0 + i * a1) / 7;
    } else {
        for (int i = 1; i < 5; ++i) alphas[i + 1] = ((5 - i) * a0 + i * a1) / 5;
        alphas[6] = 0;
        alphas[7] = 255;
    }
    uint64_t indices = 0;
    // Sixteen 3-bit indices take 48 bits, more than a 32-bit value holds.
    for (int i = 0; i < 6; ++i) indices |= static_cast<uint64_t>(block[2 + i]) << (8 * i);
    for (int i = 0; i < 16; ++i) texels[i].a = alphas[indices >> (3 * i) & 7];
}

}  // namespace

void decodeDxtLevel(int format, int width, int height, const uint8_t* blocks, int components, uint8_t* out) {
    const bool dxt1 = format == GL_COMPRESSED_RGB_S3TC_DXT1_EXT || format == GL_COMPRESSED_RGBA_S3TC_DXT1_EXT;
    const int blockBytes = dxt1 ? 8 : 16;
    const int blocksWide = (width + 3) / 4;
    const int blocksHigh = (height + 3) / 4;
    for (int by = 0; by < blocksHigh; ++by) {
        for (int bx = 0; bx < blocksWide; ++bx, blocks += blockBytes) {
            Rgba texels[16];
            // The colours are the last 8 bytes of either block size. They go first, because
            // colourBlock sets whole texels and would overwrite alphas already decoded.
            colourBlock(blocks + blockBytes - 8, dxt1, texels);
            if (format == GL_COMPRESSED_RGBA_S3TC_DXT3_EXT) explicitAlpha(blocks, texels);
            if (format == GL_COMPRESSED_RGBA_S3TC_DXT5_EXT) interpolatedAlpha(blocks, texels);
            for (int i = 0; i < 16; ++i) {
                int x = 4 * bx + i % 4, y = 4 * by + i / 4;
                // A width of 5 takes two blocks, and columns 5 to 7 of the second are skipped
                // here.
                if (x >= width || y >= height) continue;
                uint8_t* pixel = out + (static_cast<size_t>(y) * width + x) * components;
                const int values[4] = {texels[i].r, texels[i].g, texels[i].b, texels[i].a};
                for (int c = 0; c < components; ++c) pixel[c] = static_cast<uint8_t>(values[c]);
            }
        }
    }
}
