#pragma once
#include "texture/TextureLoader.h"

// JPEG through libjpeg from memory; bottom row first, 3 components.
class JpegLoader : public TextureLoader {
public:
    Texture* load(DataBuffer& buffer) override;
};
