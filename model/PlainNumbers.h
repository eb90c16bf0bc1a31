#pragma once
#include "model/DigitBlock.h"

#include <fast_float/fast_float.h>

#include <cstdint>
#include <cstring>

// The plain forms of the numbers in big OBJ files, converted in place with the results of the
// general scanner (NumberScan.h). Inline, since the readers' loops would spend as much on a call per
// number as on reading it. Each takes the text up to end, may load the bytes up to readable (at or
// past end) to read digits eight at a time, and returns false, having changed nothing, on any other
// form: the caller then reads the text with the general scanner.
namespace plainnumber {

inline bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline bool isDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// Optional '-' and one to nine digits (no overflow possible), as scanf's %d reads them.
// Up to seven digits are read as one block where eight bytes can be loaded.
inline bool readInt(const char*& p, const char* end, const char* readable, int& value) {
    const char* q = p;
    bool negative = q != end && *q == '-';
    if (negative) ++q;
    if (readable - q >= 8) {
        const uint64_t bytes = digitblock::load(q);
        const int count = digitblock::leadingDigits(bytes, end - q);
        if (count == 0) return false;
        if (count < 8) {
            const int magnitude = static_cast<int>(digitblock::value(bytes, count));
            value = negative ? -magnitude : magnitude;
            p = q + count;
            return true;
        }
    }
    const char* digits = q;
    int magnitude = 0;
    for (; q != end && isDigit(*q); ++q) {
        if (q - digits == 9) return false;
        magnitude = magnitude * 10 + (*q - '0');
    }
    if (q == digits) return false;
    value = negative ? -magnitude : magnitude;
    p = q;
    return true;
}

namespace detail {

// 10 to the minus 0 .. 22, each the double nearest to it.
constexpr double kInversePowersOfTen[] = {1e-0,  1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
                                          1e-8,  1e-9,  1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15,
                                          1e-16, 1e-17, 1e-18, 1e-19, 1e-20, 1e-21, 1e-22};

constexpr uint32_t kDigitPowers[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};

// The digits of a plain decimal number as the byte loop of readFloat collects them, eight bytes at
// a time: fewer than eight digits before and after the point. False where that does not hold.
inline bool digitsInBlocks(const char*& q, const char* end, const char* readable, uint64_t& mantissa, int& count,
                           int& fraction) {
    if (readable - q < 8) return false;
    uint64_t bytes = digitblock::load(q);
    const int whole = digitblock::leadingDigits(bytes, end - q);
    if (whole == 8) return false;
    const char* r = q + whole;
    uint64_t value = whole ? digitblock::value(bytes, whole) : 0;
    int after = 0;
    if (r != end && *r == '.') {
        ++r;
        if (readable - r < 8) return false;
        bytes = digitblock::load(r);
        after = digitblock::leadingDigits(bytes, end - r);
        if (after == 8) return false;
        if (after) value = value * kDigitPowers[after] + digitblock::value(bytes, after);
        r += after;
    }
    q = r;
    mantissa = value;
    count = whole + after;
    fraction = after;
    return true;
}

}  // namespace detail

namespace detail {

// The float nearest to the plain decimal number [p, q), whose digits make mantissa (at most 2^53,
// so exact as a double), fraction of them after the point. Most take one multiplication by the
// nearest double to a negative power of ten (one path for all, so that short and long numbers mixed
// on a line cost no mispredicted branch): two roundings, so the product lies within two units in
// the last place of the exact value. It is rounded again to float only when it lies more than four
// such units from a float midpoint, so that the exact value rounds the same way and the value is
// strtof's; else fast_float converts it.
inline bool nearestFloat(const char* p, const char* q, bool negative, uint64_t mantissa, int fraction, float& value) {
    // Converted as signed, which the instruction set does in one step: at most 2^53 fits either way.
    double wide = static_cast<double>(static_cast<int64_t>(mantissa)) * kInversePowersOfTen[fraction];
    uint64_t bits;
    std::memcpy(&bits, &wide, sizeof bits);
    const uint32_t belowFloat = static_cast<uint32_t>(bits & 0x1FFFFFFFu);
    if (belowFloat - (0x10000000u - 4) <= 8) return fast_float::from_chars(p, q, value).ptr == q;
    value = static_cast<float>(negative ? -wide : wide);
    return true;
}

// nearestFloat for count digits, fast_float's where the mantissa may not be exact.
inline bool toFloat(const char* p, const char* q, bool negative, uint64_t mantissa, int count, int fraction,
                    float& value) {
    if (count > 19 || mantissa > (uint64_t{1} << 53)) return fast_float::from_chars(p, q, value).ptr == q;
    return nearestFloat(p, q, negative, mantissa, fraction, value);
}

}  // namespace detail

// A plain decimal number (optional '-', digits, optional point and digits, at least one digit, no
// exponent) that ends at white space or at end; p must not be at end.
inline bool readFloat(const char*& p, const char* end, const char* readable, float& value) {
    const char* q = p;
    const bool negative = *q == '-';
    if (negative) ++q;
    uint64_t mantissa = 0;
    int count = 0;
    int fraction = 0;
    if (!detail::digitsInBlocks(q, end, readable, mantissa, count, fraction)) {
        const char* digits = q;
        for (; q != end && isDigit(*q); ++q) mantissa = mantissa * 10 + static_cast<unsigned>(*q - '0');
        count = static_cast<int>(q - digits);
        if (q != end && *q == '.') {
            const char* first = ++q;
            for (; q != end && isDigit(*q); ++q) mantissa = mantissa * 10 + static_cast<unsigned>(*q - '0');
            fraction = static_cast<int>(q - first);
            count += fraction;
        }
    }
    if (count == 0 || (q != end && !isSpace(*q))) return false;
    if (!detail::toFloat(p, q, negative, mantissa, count, fraction, value)) return false;
    p = q;
    return true;
}

// The bytes from p that readNearFloat may load.
constexpr long kNearReach = 32;

// A number with fewer than eight digits before and after its point (at most fourteen in all, so
// that its mantissa is exact), nearly every number of a file, found where kNearReach bytes from its
// start can be loaded: where its digits end is found with one comparison of sixteen bytes.
struct NearNumber {
    const char* begin;
    const char* digits;  // the first digit, or the point
    const char* end;     // just after the last digit
    uint64_t run;        // the digits without the point, for digitblock::value, where at most eight
    int count;           // of the digits
    int whole;           // digits before the point
    int fraction;        // digits after it
    bool negative;
};

// The near number at p, ended by white space. False on anything else, which readFloat may still take.
inline bool findNear(const char* p, NearNumber& number) {
    const char* q = p;
    const bool negative = *q == '-';
    q += negative;
    const uint32_t others = digitblock::nonDigits16(q);
    const int whole = __builtin_ctz(others);
    if (whole > 7) return false;
    const char* r = q + whole;
    int fraction = 0;
    uint64_t run;
    if (*r == '.') {
        fraction = __builtin_ctz(others >> (whole + 1));
        if (fraction > 7 || whole + fraction == 0) return false;
        run = digitblock::withoutPoint(q, whole);
        r += 1 + fraction;
    } else {
        if (whole == 0) return false;
        run = digitblock::load(q);
    }
    if (!isSpace(*r)) return false;
    number = NearNumber{p, q, r, run, whole + fraction, whole, fraction, negative};
    return true;
}

// The mantissa of a near number.
inline uint64_t mantissaOf(const NearNumber& number) {
    if (number.count <= 8) return digitblock::value(number.run, number.count);
    return digitblock::value(digitblock::load(number.digits), number.whole) *
               uint64_t{detail::kDigitPowers[number.fraction]} +
           digitblock::value(digitblock::load(number.digits + number.whole + 1), number.fraction);
}

// The float of a near number from its mantissa.
inline bool nearFloat(const NearNumber& number, uint64_t mantissa, float& value) {
    return detail::nearestFloat(number.begin, number.end, number.negative, mantissa, number.fraction, value);
}

// readFloat for a near number. False, having changed nothing, on anything else.
inline bool readNearFloat(const char*& p, float& value) {
    NearNumber number;
    if (!findNear(p, number) || !nearFloat(number, mantissaOf(number), value)) return false;
    p = number.end;
    return true;
}

// Two near numbers' floats, their mantissas converted together where they have at most eight digits.
inline bool nearFloats(const NearNumber& a, const NearNumber& b, float& valueA, float& valueB) {
    uint64_t mantissaA;
    uint64_t mantissaB;
    if (a.count <= 8 && b.count <= 8) {
        uint32_t lowA = 0;
        uint32_t lowB = 0;
        digitblock::twoValues(a.run, a.count, b.run, b.count, lowA, lowB);
        mantissaA = lowA;
        mantissaB = lowB;
    } else {
        mantissaA = mantissaOf(a);
        mantissaB = mantissaOf(b);
    }
    return nearFloat(a, mantissaA, valueA) && nearFloat(b, mantissaB, valueB);
}

}  // namespace plainnumber
