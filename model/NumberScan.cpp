// What glibc's scanf collects for %d and %f is reproduced character by character; the collected
// text is then converted as strtol and strtof convert it. Decimal numbers of up to 19 significant
// digits and small exponents are converted in the same pass, exactly (the double result of one
// correctly rounded operation is rounded again to float only when it cannot sit on a float
// midpoint); every other text goes to the runtime's own conversion. A NUL byte ends the text.
#include "model/NumberScan.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The text as a C string sees it: a cursor that finds the end at the last byte or at a NUL. Loops
// over digits need only the first test, since a NUL is no digit, point or exponent mark.
struct Cursor {
    const char* p;
    const char* end;

    bool atEnd() const { return p == end || *p == '\0'; }
    char peek() const { return atEnd() ? '\0' : *p; }
    void skipSpace() {
        while (!atEnd() && isSpace(*p)) ++p;
    }
};

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr uint64_t kExactMantissa = uint64_t{1} << 53;
constexpr int kMantissaDigits = 19;

// A decimal number [sign] digits [. digits] [e [sign] digits] as strtod reads it.
struct Decimal {
    bool negative = false;
    bool anyDigit = false;
    bool inexact = false;  // significant digits beyond what the mantissa holds
    uint64_t mantissa = 0;
    int64_t exponent = 0;
};

const char* skipDigits(const char* p, const char* end) {
    while (p != end && isDigit(*p)) ++p;
    return p;
}

// The significant digits of [begin, end) (a point at dot, when dot is not null) into the mantissa:
// leading zeros skipped, at most kMantissaDigits kept, the power of ten counted for the rest.
void gatherDigits(const char* begin, const char* dot, const char* end, Decimal& number) {
    int kept = 0;
    bool fraction = false;
    for (const char* p = begin; p != end; ++p) {
        if (p == dot) {
            fraction = true;
            continue;
        }
        unsigned value = static_cast<unsigned>(*p - '0');
        if (number.mantissa == 0 && value == 0) {
            number.exponent -= fraction;
        } else if (kept < kMantissaDigits) {
            number.mantissa = number.mantissa * 10 + value;
            ++kept;
            number.exponent -= fraction;
        } else {
            number.exponent += !fraction;
            number.inexact |= value != 0;
        }
    }
}

// The mantissa digits, a point, and an exponent that is applied only when digits follow it. Before
// an "e" without exponent digits the reading stops, as strtod's does; with collectExponentMarks the
// "e" and its sign are passed over all the same, as scanf collects them.
void readDecimal(Cursor& in, Decimal& number, bool collectExponentMarks) {
    const char* begin = in.p;
    const char* p = skipDigits(begin, in.end);
    const char* dot = nullptr;
    if (p != in.end && *p == '.') {
        dot = p;
        p = skipDigits(p + 1, in.end);
    }
    in.p = p;
    number.anyDigit = p - begin > (dot ? 1 : 0);
    if (!number.anyDigit) return;
    gatherDigits(begin, dot, p, number);
    if (p == in.end || lower(*p) != 'e') return;
    Cursor exponent{p + 1, in.end};
    bool negative = false;
    if (!exponent.atEnd() && (*exponent.p == '-' || *exponent.p == '+')) negative = *exponent.p++ == '-';
    if (exponent.atEnd() || !isDigit(*exponent.p)) {
        if (collectExponentMarks) in.p = exponent.p;
        return;
    }
    int64_t value = 0;
    for (; exponent.p != exponent.end && isDigit(*exponent.p); ++exponent.p)
        if (value < 100000) value = value * 10 + (*exponent.p - '0');
    number.exponent += negative ? -value : value;
    in.p = exponent.p;
}

// The correctly rounded double of an exactly representable mantissa and power of ten.
bool exactDouble(const Decimal& number, double& value) {
    if (number.inexact) return false;
    if (number.mantissa == 0) {
        value = 0.0;
    } else {
        if (number.mantissa > kExactMantissa || number.exponent < -22 || number.exponent > 22) return false;
        double mantissa = static_cast<double>(number.mantissa);
        value =
            number.exponent >= 0 ? mantissa * kPowersOfTen[number.exponent] : mantissa / kPowersOfTen[-number.exponent];
    }
    if (number.negative) value = -value;
    return true;
}

bool exactFloat(const Decimal& number, float& value) {
    double wide;
    if (!exactDouble(number, wide)) return false;
    uint64_t bits;
    std::memcpy(&bits, &wide, sizeof bits);
    // Rounding again to float is exact unless the double lies on a midpoint between two floats.
    if (number.mantissa != 0 && (bits & 0x1FFFFFFFu) == 0x10000000u) return false;
    value = static_cast<float>(wide);
    return true;
}

template <typename Convert>
auto withRuntime(const char* begin, const char* end, Convert convert, size_t& consumed) {
    std::string copy(begin, static_cast<size_t>(end - begin));
    char* stop = nullptr;
    auto value = convert(copy.c_str(), &stop);
    consumed = static_cast<size_t>(stop - copy.c_str());
    return value;
}

// strtol's value of [sign] digits, saturated to long, then narrowed to int as scanf and atoi do.
// False, storing nothing, when no digit follows the sign.
bool readLongAsInt(Cursor& in, int& output) {
    bool negative = false;
    if (!in.atEnd() && (*in.p == '-' || *in.p == '+')) negative = *in.p++ == '-';
    const unsigned long limit = negative ? static_cast<unsigned long>(LONG_MAX) + 1 : LONG_MAX;
    constexpr unsigned long kRoomForADigit = (static_cast<unsigned long>(LONG_MAX) - 9) / 10;
    unsigned long magnitude = 0;
    const char* digits = in.p;
    for (; in.p != in.end && isDigit(*in.p); ++in.p) {
        unsigned long d = static_cast<unsigned long>(*in.p - '0');
        if (magnitude <= kRoomForADigit)
            magnitude = magnitude * 10 + d;
        else
            magnitude = magnitude > (limit - d) / 10 ? limit : magnitude * 10 + d;
    }
    if (in.p == digits) return false;
    unsigned long bits = negative ? 0ul - magnitude : magnitude;
    output = static_cast<int>(static_cast<unsigned int>(bits));
    return true;
}

// The rest of a case-insensitive word, each letter of which must follow.
bool follows(Cursor& in, const char* word) {
    for (; *word; ++word, ++in.p)
        if (in.atEnd() || lower(*in.p) != *word) return false;
    return true;
}

// glibc's %f on "nan", "inf", "infinity" and hexadecimal numbers: what it collects goes to strtof.
bool scanSpecialFloat(Cursor& in, const char* start, bool sign, float* output) {
    char first = lower(*in.p);
    if (first == 'n' || first == 'i') {
        ++in.p;
        if (!follows(in, first == 'n' ? "an" : "nf")) return false;
        if (first == 'i' && !in.atEnd() && lower(*in.p) == 'i') {
            ++in.p;
            if (!follows(in, "nity")) return false;
        }
    } else {
        in.p += 2;  // "0x"
        bool gotDigit = false, gotDot = false, gotExponent = false, afterExponent = false;
        for (; !in.atEnd(); ++in.p) {
            char c = *in.p;
            bool exponentSign = afterExponent && (c == '-' || c == '+');
            afterExponent = false;
            if (isDigit(c) || (!gotExponent && isHexDigit(c)))
                gotDigit = true;
            else if (exponentSign)
                continue;
            else if (gotDigit && !gotExponent && lower(c) == 'p')
                gotExponent = gotDot = afterExponent = true;
            else if (!gotDot && c == '.')
                gotDot = true;
            else
                break;
        }
        if (in.p - start == (sign ? 3 : 2)) return false;
    }
    size_t consumed = 0;
    float value = withRuntime(start, in.p, std::strtof, consumed);
    if (consumed == 0) return false;
    *output = value;
    return true;
}

bool scanFloat(Cursor& in, float* output) {
    const char* start = in.p;
    bool sign = *in.p == '-' || *in.p == '+';
    if (sign && (++in.p, in.atEnd())) return false;
    char c = lower(*in.p);
    if (c == 'n' || c == 'i' || (c == '0' && lower(Cursor{in.p + 1, in.end}.peek()) == 'x'))
        return scanSpecialFloat(in, start, sign, output);
    Decimal number;
    number.negative = *start == '-';
    readDecimal(in, number, true);
    if (!number.anyDigit) return false;
    if (exactFloat(number, *output)) return true;
    size_t consumed = 0;
    *output = withRuntime(start, in.p, std::strtof, consumed);
    return true;
}

}  // namespace

int scanNumbers(std::string_view text, const char* format, void* const* outputs) {
    Cursor in{text.data(), text.data() + text.size()};
    int done = 0;
    const int inputFailure = -1;
    bool skipSpace = false;
    for (const char* f = format; *f;) {
        char fc = *f++;
        if (fc != '%') {
            if (isSpace(fc)) {
                skipSpace = true;
                continue;
            }
            if (skipSpace) in.skipSpace();
            skipSpace = false;
            if (in.atEnd()) return done == 0 ? inputFailure : done;
            if (*in.p != fc) return done;
            ++in.p;
            continue;
        }
        char conversion = *f++;
        in.skipSpace();
        skipSpace = false;
        if (in.atEnd()) return done == 0 ? inputFailure : done;
        void* output = outputs[done];
        bool stored = conversion == 'd' ? readLongAsInt(in, *static_cast<int*>(output))
                                        : scanFloat(in, static_cast<float*>(output));
        if (!stored) return done;
        ++done;
    }
    return done;
}

int textToInt(std::string_view text) {
    Cursor in{text.data(), text.data() + text.size()};
    in.skipSpace();
    int value = 0;
    readLongAsInt(in, value);
    return value;
}

double textToDouble(std::string_view text) {
    Cursor in{text.data(), text.data() + text.size()};
    in.skipSpace();
    const char* start = in.p;
    Cursor number = in;
    if (!number.atEnd() && (*number.p == '-' || *number.p == '+')) ++number.p;
    char first = number.peek();
    bool hex = first == '0' && lower(Cursor{number.p + 1, number.end}.peek()) == 'x';
    if ((isDigit(first) || first == '.') && !hex) {
        Decimal decimal;
        decimal.negative = !in.atEnd() && *start == '-';
        readDecimal(number, decimal, false);
        double value;
        if (!decimal.anyDigit) return 0.0;
        if (exactDouble(decimal, value)) return value;
    }
    const char* end = in.p;
    while (end != in.end && *end != '\0') ++end;
    size_t consumed = 0;
    return withRuntime(start, end, std::strtod, consumed);
}
