/*
 * Turns a PLY body into doubles one value at a time, from a position that reading and skipping
 * share. ASCII words are parsed as numbers whatever type is asked for; binary values are put into
 * host byte order and widened. A failed ASCII read has already passed its word, while a failed
 * binary one leaves the position unchanged.
 */
#include "model/PlyValues.h"

#include <fast_float/fast_float.h>

#include <cstring>

namespace {

constexpr bool kHostIsLittleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;

// Copies byte by byte because a value may start at an address not aligned for T.
template <typename T>
T loaded(const uint8_t* bytes, bool swap) {
    uint8_t copy[sizeof(T)];
    for (size_t i = 0; i < sizeof(T); ++i) copy[i] = swap ? bytes[sizeof(T) - 1 - i] : bytes[i];
    T value;
    std::memcpy(&value, copy, sizeof(T));
    return value;
}

bool isBlank(uint8_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

// Bytes are swapped when body and host differ in order: on a little-endian host only a big-endian
// body does. ASCII reads never look at the flag.
PlyValueCursor::PlyValueCursor(const uint8_t* begin, const uint8_t* end, PlyEncoding encoding)
    : at(begin),
      end(end),
      encoding(encoding),
      swapBytes((encoding == PlyEncoding::BinaryBigEndian) == kHostIsLittleEndian) {}

bool PlyValueCursor::nextWord(const char*& word, const char*& wordEnd) {
    while (at < end && isBlank(*at)) ++at;
    if (at == end) return false;
    word = reinterpret_cast<const char*>(at);
    while (at < end && !isBlank(*at)) ++at;
    wordEnd = reinterpret_cast<const char*>(at);
    return true;
}

bool PlyValueCursor::read(PlyType type, double& value) {
    if (encoding == PlyEncoding::Ascii) {
        const char* word;
        const char* wordEnd;
        if (!nextWord(word, wordEnd)) return false;
        // from_chars takes no leading '+', which some writers put before exponents' numbers too.
        if (*word == '+' && wordEnd - word > 1) ++word;
        fast_float::from_chars_result result = fast_float::from_chars(word, wordEnd, value);
        // The number must use up the whole word, so 1.5x is refused.
        return result.ec == std::errc() && result.ptr == wordEnd;
    }
    const size_t size = plyTypeSize(type);
    if (static_cast<size_t>(end - at) < size) return false;
    switch (type) {
        case PlyType::Int8: value = loaded<int8_t>(at, false); break;
        case PlyType::Uint8: value = loaded<uint8_t>(at, false); break;
        case PlyType::Int16: value = loaded<int16_t>(at, swapBytes); break;
        case PlyType::Uint16: value = loaded<uint16_t>(at, swapBytes); break;
        case PlyType::Int32: value = loaded<int32_t>(at, swapBytes); break;
        case PlyType::Uint32: value = loaded<uint32_t>(at, swapBytes); break;
        case PlyType::Float32: value = loaded<float>(at, swapBytes); break;
        case PlyType::Float64: value = loaded<double>(at, swapBytes); break;
    }
    at += size;
    return true;
}

bool PlyValueCursor::skip(PlyType type, uint64_t count) {
    if (encoding != PlyEncoding::Ascii) return skipBytes(count, plyTypeSize(type));
    for (uint64_t i = 0; i < count; ++i) {
        const char* word;
        const char* wordEnd;
        if (!nextWord(word, wordEnd)) return false;
    }
    return true;
}

bool PlyValueCursor::skipBytes(uint64_t count, uint64_t fixedBytes) {
    const uint64_t left = static_cast<uint64_t>(end - at);
    // Dividing avoids the overflow that count * fixedBytes could have: with 10 bytes left and 4
    // each, a count of 3 exceeds 2 and fails without moving.
    if (fixedBytes != 0 && count > left / fixedBytes) return false;
    at += count * fixedBytes;
    return true;
}
