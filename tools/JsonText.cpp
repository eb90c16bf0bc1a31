/*
 * Writes text as a quoted JSON string, taking it byte by byte. Quotes, backslashes and control
 * characters are escaped, and well-formed UTF-8 sequences, as utf8Length finds them, are copied
 * whole. Any other byte is escaped alone.
 */
#include "tools/JsonText.h"

#include <cstdio>

namespace {

// Length of the well-formed UTF-8 sequence at text, 0 when there is none.
size_t utf8Length(const unsigned char* text, size_t left) {
    unsigned char lead = text[0];
    // Leads below 0xC2 are continuation bytes or would start an overlong form.
    size_t length = lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
    if (length == 0 || length > left) return 0;
    for (size_t i = 1; i < length; ++i)
        if ((text[i] & 0xC0) != 0x80) return 0;
    // The second byte rules out longer overlong forms, surrogates and values above U+10FFFF.
    if ((lead == 0xE0 && text[1] < 0xA0) || (lead == 0xED && text[1] >= 0xA0) || (lead == 0xF0 && text[1] < 0x90) ||
        (lead == 0xF4 && text[1] >= 0x90))
        return 0;
    return length;
}

}  // namespace

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (size_t i = 0; i < text.size();) {
        unsigned char c = bytes[i];
        char escape[8];
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (size_t length = utf8Length(bytes + i, text.size() - i)) {
            out.append(text, i, length);
            // Moves past the whole sequence; continue avoids the extra step at the loop's end.
            i += length;
            continue;
        } else {
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        }
        ++i;
    }
    return out + "\"";
}

