#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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
    bool atEnd() const { return cursor == end; }

    // Goes on from next, the start of a line after lines the caller read itself. Past the block, the
    // mask of the block that starts at next is made when a line end is next looked for.
    void skipTo(const char* next) {
        cursor = next;
        if (next - block >= kBlock) {
            block = next - kBlock;
            mask = 0;
        }
    }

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

    // Inline: it runs once per 64 bytes of every pass over a big text.
    static uint64_t lineEndMask(const char* block, const char* end);

    const char* cursor;
    const char* end;
    const char* block;  // the block the mask describes
    uint64_t mask;
};

inline uint64_t TextLineScanner::lineEndMask(const char* block, const char* end) {
    uint64_t mask = 0;
#ifdef __SSE2__
    if (end - block >= kBlock) {
        const __m128i lineFeed = _mm_set1_epi8('\n');
        const __m128i carriageReturn = _mm_set1_epi8('\r');
        for (int part = 0; part < 4; ++part) {
            __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
            __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(bytes, lineFeed), _mm_cmpeq_epi8(bytes, carriageReturn));
            mask |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(ends))) << (16 * part);
        }
        return mask;
    }
#endif
    const long size = end - block < kBlock ? end - block : kBlock;
    for (long i = 0; i < size; ++i)
        if (block[i] == '\n' || block[i] == '\r') mask |= uint64_t{1} << i;
    return mask;
}
