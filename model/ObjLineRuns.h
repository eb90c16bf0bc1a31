#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// Where the lines of an OBJ text end (LF, CR LF or CR alone), for the readers that pass over runs of
// lines of one keyword without splitting them.
namespace objtext {

// The line readers' tests of bytes, of internal linkage: each reading loop gets them shaped to it.
static inline bool isBlank(char c) { return c == ' ' || c == '\t'; }
static inline bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

// The start of the line after the line end at p (LF, CR LF or CR alone) or the end of the text.
static inline const char* afterLineEnd(const char* p, const char* end) {
    if (p == end) return end;
    if (*p++ == '\r' && p != end && *p == '\n') ++p;
    return p;
}

#ifdef __SSE2__
// A mask of the 64 bytes from p that are below 0x0E: the line ends, and the tab and other control
// bytes, which the callers tell apart. With spaces, a mask of the spaces too, from the same loads.
inline __attribute__((always_inline)) uint64_t lowBytes64(const char* p, uint64_t* spaces) {
    // A saturating add sets the top bit of every byte from 0x0E up, and of no other.
    const __m128i lift = _mm_set1_epi8(0x80 - 0x0E);
    const __m128i space = _mm_set1_epi8(' ');
    uint64_t high = 0;
    for (int part = 0; part < 4; ++part) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * part));
        high |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(_mm_adds_epu8(bytes, lift))))
                << (16 * part);
        if (spaces)
            *spaces |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, space))))
                       << (16 * part);
    }
    return ~high;
}

// The line end at the low byte at, and the start of the line after it (at + 1, or at + 2 after a CR
// LF), with the LF's bit cleared from low or, when it starts the next window, that window moved
// after it. False for a low byte that is no line end.
inline __attribute__((always_inline)) bool lineEndAt(const char* at, const char*& next, uint64_t& low,
                                                     const char*& resume) {
    next = at + 1;
    if (*at == '\n') return true;
    if (*at != '\r') return false;
    if (*next == '\n') {
        ++next;
        if (next > resume)
            resume = next;
        else
            low &= low - 1;
    }
    return true;
}
#endif

// The lines of a run of one keyword, as readPlainRun reads them: from p, inside the first line, as
// long as the line after a line end starts with prefix. Their count, and the start of the line
// after the last. The line ends of 64 bytes are found at once, so that a line costs a few
// instructions rather than a window of its own.
template <size_t N>
const char* runEnd(const char* p, const char* end, const char (&prefix)[N], int64_t& lines) {
    constexpr size_t kPrefix = N - 1;
    lines = 1;
#ifdef __SSE2__
    // Every line start found in a window, and the prefix after it, lie within the text.
    while (end - p >= 64 + 4) {
        const char* resume = p + 64;
        for (uint64_t low = lowBytes64(p, nullptr); low != 0; low &= low - 1) {
            const char* next = nullptr;
            if (!lineEndAt(p + __builtin_ctzll(low), next, low, resume)) continue;
            if (std::memcmp(next, prefix, kPrefix) != 0) return next;
            ++lines;
        }
        p = resume;
    }
#endif
    for (;;) {
        while (p != end && !isLineEnd(*p)) ++p;
        const char* next = afterLineEnd(p, end);
        if (static_cast<size_t>(end - next) < 3 || std::memcmp(next, prefix, kPrefix) != 0) return next;
        ++lines;
        p = next + kPrefix;
    }
}

}  // namespace objtext
