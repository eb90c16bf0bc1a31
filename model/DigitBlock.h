#pragma once
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// Up to eight decimal digits read at once from eight loaded bytes, without a branch per digit: the
// readers' numbers are mostly short runs of digits whose varying length a byte loop mispredicts.
// The caller guarantees that the eight bytes from p are readable.
namespace digitblock {

inline uint64_t load(const char* p) {
    uint64_t bytes;
    std::memcpy(&bytes, p, sizeof bytes);
    return bytes;
}

// How many of the eight bytes from p, at most limit, are digits before the first that is not.
// A borrow or carry only leaves a byte that is no digit, so the lowest marked byte is exact.
inline int leadingDigits(uint64_t bytes, long limit) {
    const uint64_t high = 0x8080808080808080ull;
    const uint64_t marks = ((bytes - 0x3030303030303030ull) | (bytes + 0x4646464646464646ull) | bytes) & high;
    const int digits = marks == 0 ? 8 : __builtin_ctzll(marks) >> 3;
    return limit < digits ? static_cast<int>(limit) : digits;
}

// The value of the first count (1 to 8) digits of bytes, the first digit the most significant.
inline uint32_t value(uint64_t bytes, int count) {
    uint64_t digits = (bytes - 0x3030303030303030ull) << (8 * (8 - count));
    digits = (digits * 10 + (digits >> 8)) & 0x00FF00FF00FF00FFull;
    digits = (digits * 100 + (digits >> 16)) & 0x0000FFFF0000FFFFull;
    return static_cast<uint32_t>(digits * 10000 + (digits >> 32));
}

// value() of two runs at once, the bytes of a in the low and those of b in the high half of one
// register: two numbers for about the cost of one.
inline void twoValues(uint64_t a, int countA, uint64_t b, int countB, uint32_t& valueA, uint32_t& valueB) {
#ifdef __SSE2__
    const uint64_t digitsA = (a - 0x3030303030303030ull) << (8 * (8 - countA));
    const uint64_t digitsB = (b - 0x3030303030303030ull) << (8 * (8 - countB));
    // Bytes to pairs (the first byte of a lane the more significant), pairs to fours, fours to eights.
    __m128i x = _mm_set_epi64x(static_cast<long long>(digitsB), static_cast<long long>(digitsA));
    x = _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(x, _mm_set1_epi16(0xFF)), _mm_set1_epi16(10)),
                      _mm_srli_epi16(x, 8));
    x = _mm_madd_epi16(x, _mm_set1_epi32(1 << 16 | 100));
    x = _mm_packs_epi32(x, x);
    x = _mm_madd_epi16(x, _mm_set1_epi32(1 << 16 | 10000));
    valueA = static_cast<uint32_t>(_mm_cvtsi128_si32(x));
    valueB = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(x, 4)));
#else
    valueA = value(a, countA);
    valueB = value(b, countB);
#endif
}

// The eight bytes from p with the byte at point (0 to 7) taken out: the digits before a decimal
// point and those after it as one run, converted with one value() where there are at most eight.
// The caller guarantees that the nine bytes from p are readable.
inline uint64_t withoutPoint(const char* p, int point) {
    const uint64_t before = (uint64_t{1} << (8 * point)) - 1;
    return (load(p) & before) | (load(p + 1) & ~before);
}

// A mask of the bytes among the sixteen from p that are no decimal digit, bit i for byte i, every
// bit from 16 on set: where the runs of digits of a number or two end, found at once. The caller
// guarantees that the sixteen bytes from p are readable.
inline uint32_t nonDigits16(const char* p) {
#ifdef __SSE2__
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i offsets = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
    const __m128i digits = _mm_cmpeq_epi8(_mm_min_epu8(offsets, _mm_set1_epi8(9)), offsets);
    return ~static_cast<uint32_t>(_mm_movemask_epi8(digits));
#else
    uint32_t mask = ~uint32_t{0} << 16;
    for (int i = 0; i < 16; ++i)
        if (static_cast<unsigned char>(p[i] - '0') >= 10) mask |= uint32_t{1} << i;
    return mask;
#endif
}

}  // namespace digitblock
