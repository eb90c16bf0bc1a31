#include "model/TextLines.h"

#include "texture/DataBuffer.h"

bool readTextLine(DataBuffer& buffer, std::string_view& line) {
    if (buffer.atEnd() || !buffer.data) return false;
    const char* begin = reinterpret_cast<const char*>(buffer.data) + buffer.position;
    const char* end = reinterpret_cast<const char*>(buffer.data) + buffer.length;
    const char* cut = begin;
    while (cut < end && *cut != '\n' && *cut != '\r') ++cut;
    line = std::string_view(begin, static_cast<size_t>(cut - begin));
    if (cut < end) {
        bool carriageReturn = *cut++ == '\r';
        if (carriageReturn && cut < end && *cut == '\n') ++cut;
    }
    buffer.position = static_cast<int32_t>(cut - reinterpret_cast<const char*>(buffer.data));
    return true;
}
