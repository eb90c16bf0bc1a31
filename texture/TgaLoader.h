#pragma once
#include "texture/TextureLoader.h"

// Truevision TGA: colour-mapped, true-colour and grey, plain or run-length; bottom row first.
class TgaLoader : public TextureLoader {
public:
    Texture* load(DataBuffer& buffer) override;
};
