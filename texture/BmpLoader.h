#pragma once
#include "texture/TextureLoader.h"

// Windows bitmaps with the 40-byte information header; bottom row first.
class BmpLoader : public TextureLoader {
public:
    Texture* load(DataBuffer& buffer) override;
};
