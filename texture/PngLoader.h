#pragma once
#include "texture/TextureLoader.h"

// PNG through libpng from memory; bottom row first.
class PngLoader : public TextureLoader {
public:
    Texture* load(DataBuffer& buffer) override;
};
