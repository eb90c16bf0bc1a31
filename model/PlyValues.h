#pragma once
#include "model/PlyHeader.h"

#include <cstdint>

// Reads a PLY body's values one after another in its encoding: binary values by their type's size
// and byte order, ASCII values as words between blanks and line ends. Every read is bounded by the
// body's end.
class PlyValueCursor {
public:
    PlyValueCursor(const uint8_t* begin, const uint8_t* end, PlyEncoding encoding);

    // The next value, read as the type says; false when the body ends first or an ASCII word is not
    // a number.
    bool read(PlyType type, double& value);

    // Passes over count values of the type; false when the body ends first.
    bool skip(PlyType type, uint64_t count);

    // Passes over count elements of fixedBytes each (binary bodies only); false when the body ends first.
    bool skipBytes(uint64_t count, uint64_t fixedBytes);

    bool binary() const { return encoding != PlyEncoding::Ascii; }

private:
    bool nextWord(const char*& word, const char*& wordEnd);

    const uint8_t* at;
    const uint8_t* end;
    PlyEncoding encoding;
    bool swapBytes;
};
