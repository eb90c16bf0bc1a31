#pragma once
#include <cstdint>
#include <cstring>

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

}  // namespace digitblock
