#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>

class DataBuffer;

// The next line from the buffer's position, without its line end, which is consumed: a line ends at
// LF, CR LF or CR alone, or at the end of the data. False at the end of the data. The view points
// into the buffer.
bool readTextLine(DataBuffer& buffer, std::string_view& line);

// The same lines over a range of bytes, for readers that walk a big text more than once. Line ends
// are found 64 bytes at a time: one mask of the LF and CR positions per block, used up line by line.
class TextLineScanner {
public:
    TextLineScanner(const char* begin, const char* end)
        : cursor(begin), end(end), block(begin), mask(begin != end ? lineEndMask(begin, end) : 0) {}

    bool next(std::string_view& line) {
        if (cursor == end) return false;
        const char* cut = findLineEnd();
        line = std::string_view(cursor, static_cast<size_t>(cut - cursor));
        cursor = cut;
        if (cut != end) {
            bool carriageReturn = *cursor++ == '\r';
            if (carriageReturn && cursor != end && *cursor == '\n') ++cursor;
        }
        return true;
    }

    const char* position() const { return cursor; }

private:
    static constexpr long kBlock = 64;

    // The first LF or CR at or after the cursor, or the end. Bits before the cursor (the LF of a
    // CR LF pair) are passed over.
    const char* findLineEnd() {
        for (;;) {
            while (mask != 0) {
                const char* at = block + __builtin_ctzll(mask);
                mask &= mask - 1;
                if (at >= cursor) return at;
            }
            if (end - block <= kBlock) return end;
            block += kBlock;
            mask = lineEndMask(block, end);
        }
    }

    static uint64_t lineEndMask(const char* block, const char* end);

    const char* cursor;
    const char* end;
    const char* block;  // the block the mask describes
    uint64_t mask;
};
