#pragma once

class DataBuffer;
class Texture;

// Decodes one kind of image file from a buffer's current position. Stateless.
class TextureLoader {
public:
    virtual ~TextureLoader() = default;
    // A new image owned by the caller, or nullptr when the data is not an image of this kind.
    virtual Texture* load(DataBuffer& buffer) = 0;
};
