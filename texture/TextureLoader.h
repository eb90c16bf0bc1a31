#pragma once

class DataBuffer;
class Texture;

// Decodes one kind of image file. Stateless.
// The file starts at the buffer's current position, not at offset 0: offsets that the format counts
// from the start of the file count from there. A loader may move the position; it neither keeps nor
// releases the buffer.
class TextureLoader {
public:
    virtual ~TextureLoader() = default;
    // A new image owned by the caller, or nullptr when the data is not an image of this kind; then
    // the buffer's refusal says why (one short fixed text per cause, with its numbers).
    virtual Texture* load(DataBuffer& buffer) = 0;
};
