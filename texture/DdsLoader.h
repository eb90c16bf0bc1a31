#pragma once
#include "texture/TextureLoader.h"

// DirectDraw Surface: DXT1/3/5 with their mip levels, or uncompressed 8, 16, 24 and 32 bits.
// Keeps the file's row order.
class DdsLoader : public TextureLoader {
public:
    Texture* load(DataBuffer& buffer) override;
};
