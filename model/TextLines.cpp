#include "model/TextLines.h"

#include "texture/DataBuffer.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

bool readTextLine(DataBuffer& buffer, std::string_view& line) {
    if (buffer.atEnd() || !buffer.data) return false;
    const char* data = reinterpret_cast<const char*>(buffer.data);
    const char* begin = data + buffer.position;
    const char* end = data + buffer.length;
    size_t left = static_cast<size_t>(end - begin);
    const char* cut = static_cast<const char*>(std::memchr(begin, '\n', left));
    if (!cut) cut = end;
    const char* carriageReturn = static_cast<const char*>(std::memchr(begin, '\r', static_cast<size_t>(cut - begin)));
    if (carriageReturn) cut = carriageReturn;
    line = std::string_view(begin, static_cast<size_t>(cut - begin));
    if (cut < end) {
        bool isCarriageReturn = *cut++ == '\r';
        if (isCarriageReturn && cut < end && *cut == '\n') ++cut;
    }
    buffer.position = static_cast<int32_t>(cut - data);
    return true;
}

uint64_t TextLineScanner::lineEndMask(const char* block, const char* end) {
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
