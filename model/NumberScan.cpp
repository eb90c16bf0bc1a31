// What glibc's scanf collects for %d and %f is reproduced character by character; the collected
// text is then converted as strtol and strtof convert it: decimal numbers by fast_float, which
// rounds correctly as glibc does, without a copy; nan, inf and hexadecimal numbers by the runtime.
// The OBJ reader's entries try the plain forms first and hand anything else to the general scanner.
// A NUL byte ends the text.
#include "model/NumberScan.h"

#include "model/PlainNumbers.h"

#include <fast_float/fast_float.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <system_error>

namespace {

using plainnumber::isDigit;
using plainnumber::isSpace;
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

const char* skipDigits(const char* p, const char* end) {
    while (p != end && isDigit(*p)) ++p;
    return p;
}

// Where strtod's decimal number [digits] [. digits] [e [sign] digits] starting at the cursor ends, and
// whether it has a digit. Before an "e" without exponent digits it stops, as strtod does; with
// collectExponentMarks the "e" and its sign are passed over all the same, as scanf collects them.
bool readDecimal(Cursor& in, bool collectExponentMarks) {
    const char* begin = in.p;
    const char* p = skipDigits(begin, in.end);
    const char* dot = nullptr;
    if (p != in.end && *p == '.') {
        dot = p;
        p = skipDigits(p + 1, in.end);
    }
    in.p = p;
    if (p - begin <= (dot ? 1 : 0)) return false;
    if (p == in.end || lower(*p) != 'e') return true;
    Cursor exponent{p + 1, in.end};
    if (!exponent.atEnd() && (*exponent.p == '-' || *exponent.p == '+')) ++exponent.p;
    if (exponent.atEnd() || !isDigit(*exponent.p)) {
        if (collectExponentMarks) in.p = exponent.p;
        return true;
    }
    in.p = skipDigits(exponent.p, in.end);
    return true;
}

// strtof or strtod of a collected decimal number: correctly rounded like glibc, without a copy. The
// converter takes no leading '+', which changes no value.
template <typename T>
T convertDecimal(const char* begin, const char* end) {
    if (*begin == '+') ++begin;
    T value = 0;
    fast_float::from_chars(begin, end, value);
    return value;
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
    if (!readDecimal(in, true)) return false;
    *output = convertDecimal<float>(start, in.p);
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
        if (!readDecimal(number, false)) return 0.0;
        return convertDecimal<double>(start, number.p);
    }
    const char* end = in.p;
    while (end != in.end && *end != '\0') ++end;
    size_t consumed = 0;
    return withRuntime(start, end, std::strtod, consumed);
}

namespace {

const char* const kFloatFormats[] = {"", "%f", "%f %f", "%f %f %f", "%f %f %f %f"};

}  // namespace

int scanFloats(std::string_view text, float* outputs, int count) {
    return scanFloats(text, outputs, count, text.data() + text.size());
}

int scanFloats(std::string_view text, float* outputs, int count, const char* readable) {
    const char* p = text.data();
    const char* end = p + text.size();
    float values[4];
    int done = 0;
    for (; done < count; ++done) {
        while (p != end && isSpace(*p)) ++p;
        if (p == end) break;
        if (!plainnumber::readFloat(p, end, readable, values[done])) {
            void* targets[4] = {&outputs[0], &outputs[1], &outputs[2], &outputs[3]};
            return scanNumbers(text, kFloatFormats[count], targets);
        }
    }
    // Stored one by one: a loop of a few floats would become a call to memcpy.
    switch (done) {
        case 4: outputs[3] = values[3]; [[fallthrough]];
        case 3: outputs[2] = values[2]; [[fallthrough]];
        case 2: outputs[1] = values[1]; [[fallthrough]];
        case 1: outputs[0] = values[0]; break;
        default: break;
    }
    return done == 0 && count > 0 ? -1 : done;
}

int scanFaceCorner(std::string_view token, bool pair, int& position, int& texCoord) {
    void* targets[2] = {&position, &texCoord};
    return scanNumbers(token, pair ? "%d/%d" : "%d", targets);
}
