#pragma once
#include "texture/TextureLoader.h"

// Windows bitmaps (information headers of 40 to 124 bytes); bottom row first.
class BmpLoader : public TextureLoader {
public:
    Texture* load(DataBuffer& buffer) override;
};
