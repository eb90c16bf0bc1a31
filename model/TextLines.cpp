/*
 * Takes one line per call off the buffer and moves its position past the line end, so repeated
 * calls walk the text.
 */
#include "model/TextLines.h"

#include "texture/DataBuffer.h"

bool readTextLine(DataBuffer& buffer, std::string_view& line) {
    if (buffer.atEnd() || !buffer.data) return false;
    const char* data = reinterpret_cast<const char*>(buffer.data);
    const char* begin = data + buffer.position;
    const char* end = data + buffer.length;
    size_t left = static_cast<size_t>(end - begin);
    const char* cut = static_cast<const char*>(std::memchr(begin, '\n', left));
    if (!cut) cut = end;
    // Searching only up to the LF keeps a later line's CR out.
    const char* carriageReturn = static_cast<const char*>(std::memchr(begin, '\r', static_cast<size_t>(cut - begin)));
    if (carriageReturn) cut = carriageReturn;
    line = std::string_view(begin, static_cast<size_t>(cut - begin));
    if (cut < end) {
        bool isCarriageReturn = *cut++ == '\r';
        // Without this, CR LF would yield an extra empty line.
        if (isCarriageReturn && cut < end && *cut == '\n') ++cut;
    }
    buffer.position = static_cast<int32_t>(cut - data);
    return true;
}
