#pragma once
#include "model/DigitBlock.h"
#include "model/ObjLineRuns.h"
#include "model/ObjStatements.h"
#include "model/PlainNumbers.h"

#include <cstdint>

// Inlined into the readers' loops: a call per number costs as much as reading it.
#define OBJ_HOT inline __attribute__((always_inline))

// The plain forms of the OBJ reader's "v", "vt" and "vn" lines, read straight from the text.
namespace objvalues {

// The numbers of a plain "v" or "vt" line: count of them, one or more blanks apart, the last followed
// by the line end or by white space and whatever the general reading passes over too. The start of
// the next line, or null for any other form. With tail, where the last number ends.
OBJ_HOT const char* plainValues(const char* p, const char* end, float* values, int count, const char** tail = nullptr) {
    // Nearly every line: two or three numbers of the near form one space apart, far enough from the
    // end of the text (a near number takes at most sixteen bytes) for none of them to be tested
    // against it; the first two converted together.
    if (end - p >= count * 17 + plainnumber::kNearReach) {
        plainnumber::NearNumber numbers[3];
        const char* q = p;
        int found = 0;
        while (plainnumber::findNear(q, numbers[found])) {
            q = numbers[found].end;
            if (++found == count || *q != ' ' || objtext::isBlank(q[1])) break;
            ++q;
        }
        if (found == count && plainnumber::nearFloats(numbers[0], numbers[1], values[0], values[1]) &&
            (count == 2 || plainnumber::nearFloat(numbers[2], plainnumber::mantissaOf(numbers[2]), values[2]))) {
            if (tail) *tail = q;
            while (q != end && !objtext::isLineEnd(*q)) ++q;
            return objtext::afterLineEnd(q, end);
        }
    }
    for (int i = 0; i < count; ++i) {
        const bool near = end - p >= plainnumber::kNearReach && plainnumber::readNearFloat(p, values[i]);
        if (!near && (p == end || !plainnumber::readFloat(p, end, end, values[i]))) return nullptr;
        if (i + 1 == count) break;
        if (p == end || !objtext::isBlank(*p)) return nullptr;
        while (++p != end && objtext::isBlank(*p)) {
        }
    }
    if (tail) *tail = p;
    while (p != end && !objtext::isLineEnd(*p)) ++p;
    return objtext::afterLineEnd(p, end);
}

// The far end of a plain normal line's three numbers of the unit form, from its start.
constexpr long kUnitLineReach = 3 * 11 + 16;

// A number of the form exporters write normals in: optional '-', one digit, a point and one to seven
// digits, ended by white space; its float is plainValues's. False, having changed nothing, for any
// other form. The sixteen bytes after the point must be readable.
OBJ_HOT bool readUnitNumber(const char*& p, float& value) {
    const char* q = p;
    const bool negative = *q == '-';
    q += negative;
    if (!plainnumber::isDigit(q[0]) || q[1] != '.') return false;
    const int fraction = __builtin_ctz(digitblock::nonDigits16(q + 2));
    const char* numberEnd = q + 2 + fraction;
    if (fraction == 0 || fraction > 7 || !plainnumber::isSpace(*numberEnd)) return false;
    const uint64_t mantissa =
        uint64_t{static_cast<uint32_t>(q[0] - '0')} * plainnumber::detail::kDigitPowers[fraction] +
        digitblock::value(digitblock::load(q + 2), fraction);
    if (!plainnumber::detail::nearestFloat(p, numberEnd, negative, mantissa, fraction, value)) return false;
    p = numberEnd;
    return true;
}

// A "vn" line's rest of three unit numbers one space apart and nothing after them: nearly every normal
// line. The start of the next line, or null for any other form.
OBJ_HOT const char* unitNormalLine(const char* p, const char* readable, float* xyz) {
    if (readable - p < kUnitLineReach) return nullptr;
    if (!readUnitNumber(p, xyz[0]) || *p != ' ' || !readUnitNumber(++p, xyz[1]) || *p != ' ' ||
        !readUnitNumber(++p, xyz[2]) || !objtext::isLineEnd(*p))
        return nullptr;
    return objtext::afterLineEnd(p, readable);
}

// A run of plain "vn" lines from p (after the keyword and its space), appended to normals, which holds
// count of them so far and room for capacity; a line beyond it is left to the general reading. The
// start of the line after the last one read, or null when the first is not plain.
inline const char* readNormalRun(const char* p, const char* readable, float* normals, int64_t& count,
                                 int64_t capacity) {
    return objtext::readPlainRun(p, readable, "vn ", [&](const char* rest) -> const char* {
        if (count == capacity) return nullptr;
        float read[3];
        const char* next = unitNormalLine(rest, readable, read);
        if (!next) next = plainValues(rest, readable, read, 3);
        if (!next) return next;
        float* target = &normals[static_cast<size_t>(count++) * 3];
        for (int i = 0; i < 3; ++i) target[i] = read[i];
        return next;
    });
}

}  // namespace objvalues
