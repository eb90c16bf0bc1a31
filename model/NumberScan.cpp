// What glibc's scanf collects for %d and %f is reproduced character by character; the collected
// text is then converted as strtol and strtof convert it. Decimal numbers of up to 19 significant
// digits and small exponents are converted here, exactly (the double result of one correctly
// rounded operation is rounded again to float only when it cannot sit on a float midpoint); every
// other text goes to the runtime's own conversion.
#include "model/NumberScan.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view untilNul(std::string_view text) {
    size_t nul = text.find('\0');
    return nul == std::string_view::npos ? text : text.substr(0, nul);
}

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr uint64_t kExactMantissa = uint64_t{1} << 53;

// A decimal number [sign] digits [. digits] [e [sign] digits] from the start of text, as strtod
// reads one. Fails (leaving the caller to the runtime) when it cannot be converted exactly here.
struct Decimal {
    bool negative = false;
    bool anyDigit = false;
    uint64_t mantissa = 0;
    int64_t exponent = 0;
    size_t length = 0;  // characters that make up the number
};

bool readDecimal(std::string_view text, Decimal& number) {
    size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) number.negative = text[i++] == '-';
    int digits = 0;
    bool inexact = false;
    auto digit = [&](char c, bool fraction) {
        number.anyDigit = true;
        int value = c - '0';
        if (number.mantissa == 0 && value == 0) {
            if (fraction) --number.exponent;
        } else if (digits < 19) {
            number.mantissa = number.mantissa * 10 + static_cast<uint64_t>(value);
            ++digits;
            if (fraction) --number.exponent;
        } else {
            if (!fraction) ++number.exponent;
            if (value != 0) inexact = true;
        }
    };
    while (i < text.size() && isDigit(text[i])) digit(text[i++], false);
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) digit(text[i++], true);
    }
    if (!number.anyDigit) return true;
    if (i < text.size() && lower(text[i]) == 'e') {
        size_t j = i + 1;
        bool negativeExponent = false;
        if (j < text.size() && (text[j] == '-' || text[j] == '+')) negativeExponent = text[j++] == '-';
        if (j < text.size() && isDigit(text[j])) {
            int64_t value = 0;
            while (j < text.size() && isDigit(text[j])) {
                if (value < 100000) value = value * 10 + (text[j] - '0');
                ++j;
            }
            number.exponent += negativeExponent ? -value : value;
            i = j;
        }
    }
    number.length = i;
    return !inexact;
}

// The correctly rounded double of an exactly representable mantissa and power of ten.
bool exactDouble(const Decimal& number, double& value) {
    if (number.mantissa == 0) {
        value = 0.0;
    } else {
        if (number.mantissa > kExactMantissa || number.exponent < -22 || number.exponent > 22) return false;
        double mantissa = static_cast<double>(number.mantissa);
        value = number.exponent >= 0 ? mantissa * kPowersOfTen[number.exponent]
                                     : mantissa / kPowersOfTen[-number.exponent];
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
auto withRuntime(std::string_view text, Convert convert, size_t& consumed) {
    std::string copy(text);
    char* end = nullptr;
    auto value = convert(copy.c_str(), &end);
    consumed = static_cast<size_t>(end - copy.c_str());
    return value;
}

// strtol's value of [sign] digits, saturated to long, then narrowed to int as scanf and atoi do.
int longToInt(std::string_view text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    const unsigned long limit = negative ? static_cast<unsigned long>(LONG_MAX) + 1 : LONG_MAX;
    unsigned long magnitude = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        unsigned long d = static_cast<unsigned long>(text[i] - '0');
        magnitude = magnitude > (limit - d) / 10 ? limit : magnitude * 10 + d;
    }
    unsigned long bits = negative ? 0ul - magnitude : magnitude;
    return static_cast<int>(static_cast<unsigned int>(bits));
}

enum class Field { stored, failed };

Field scanInt(std::string_view text, size_t& i, int* output) {
    size_t start = i;
    if (text[i] == '-' || text[i] == '+') ++i;
    size_t digits = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    if (i == digits) return Field::failed;
    *output = longToInt(text.substr(start, i - start));
    return Field::stored;
}

// The rest of a case-insensitive word, each letter of which must follow.
bool follows(std::string_view text, size_t& i, const char* word) {
    for (; *word; ++word, ++i)
        if (i >= text.size() || lower(text[i]) != *word) return false;
    return true;
}

Field scanFloat(std::string_view text, size_t& i, float* output) {
    size_t start = i;
    bool sign = text[i] == '-' || text[i] == '+';
    if (sign && ++i >= text.size()) return Field::failed;
    bool special = false;
    if (lower(text[i]) == 'n') {
        ++i;
        if (!follows(text, i, "an")) return Field::failed;
        special = true;
    } else if (lower(text[i]) == 'i') {
        ++i;
        if (!follows(text, i, "nf")) return Field::failed;
        if (i < text.size() && lower(text[i]) == 'i' && !follows(text, ++i, "nity")) return Field::failed;
        special = true;
    }
    bool hex = false;
    if (!special) {
        bool gotDigit = false, gotDot = false, gotExponent = false, afterExponent = false;
        char exponentChar = 'e';
        if (text[i] == '0') {
            ++i;
            if (i < text.size() && lower(text[i]) == 'x') {
                hex = true;
                exponentChar = 'p';
                ++i;
            } else {
                gotDigit = true;
            }
        }
        for (; i < text.size(); ++i) {
            char c = text[i];
            bool exponentSign = afterExponent && (c == '-' || c == '+');
            afterExponent = false;
            if (isDigit(c) || (!gotExponent && hex && isHexDigit(c))) {
                gotDigit = true;
            } else if (exponentSign) {
            } else if (gotDigit && !gotExponent && lower(c) == exponentChar) {
                gotExponent = gotDot = afterExponent = true;
            } else if (!gotDot && c == '.') {
                gotDot = true;
            } else {
                break;
            }
        }
        size_t size = i - start;
        if (size == (sign ? 1u : 0u) || (hex && size == (sign ? 3u : 2u))) return Field::failed;
    }
    std::string_view collected = text.substr(start, i - start);
    if (!special && !hex) {
        Decimal number;
        if (readDecimal(collected, number)) {
            if (!number.anyDigit) return Field::failed;
            float value;
            if (exactFloat(number, value)) {
                *output = value;
                return Field::stored;
            }
        }
    }
    size_t consumed = 0;
    float value = withRuntime(collected, std::strtof, consumed);
    if (consumed == 0) return Field::failed;
    *output = value;
    return Field::stored;
}

}  // namespace

int scanNumbers(std::string_view text, const char* format, void* const* outputs) {
    text = untilNul(text);
    size_t i = 0;
    int done = 0;
    const int atEnd = -1;
    bool skipSpace = false;
    for (const char* f = format; *f;) {
        char fc = *f++;
        if (fc != '%') {
            if (isSpace(fc)) {
                skipSpace = true;
                continue;
            }
            if (skipSpace) {
                while (i < text.size() && isSpace(text[i])) ++i;
                skipSpace = false;
            }
            if (i >= text.size()) return done == 0 ? atEnd : done;
            if (text[i] != fc) return done;
            ++i;
            continue;
        }
        char conversion = *f++;
        while (i < text.size() && isSpace(text[i])) ++i;
        skipSpace = false;
        if (i >= text.size()) return done == 0 ? atEnd : done;
        void* output = outputs[done];
        Field field = conversion == 'd' ? scanInt(text, i, static_cast<int*>(output))
                                        : scanFloat(text, i, static_cast<float*>(output));
        if (field == Field::failed) return done;
        ++done;
    }
    return done;
}

int textToInt(std::string_view text) {
    text = untilNul(text);
    size_t i = 0;
    while (i < text.size() && isSpace(text[i])) ++i;
    return longToInt(text.substr(i));
}

double textToDouble(std::string_view text) {
    text = untilNul(text);
    size_t i = 0;
    while (i < text.size() && isSpace(text[i])) ++i;
    text = text.substr(i);
    size_t first = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    bool decimal = first < text.size() && (isDigit(text[first]) || text[first] == '.') &&
                   !(text[first] == '0' && first + 1 < text.size() && lower(text[first + 1]) == 'x');
    if (decimal) {
        Decimal number;
        double value;
        if (readDecimal(text, number)) {
            if (!number.anyDigit) return 0.0;
            if (exactDouble(number, value)) return value;
        }
    }
    size_t consumed = 0;
    return withRuntime(text, std::strtod, consumed);
}
