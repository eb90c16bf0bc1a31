#pragma once
#include <cstring>
#include <string_view>

class DataBuffer;

// The next line from the buffer's position, without its line end, which is consumed: a line ends at
// LF, CR LF or CR alone, or at the end of the data. False at the end of the data. The view points
// into the buffer.
bool readTextLine(DataBuffer& buffer, std::string_view& line);

// The same lines over a range of bytes, for readers that walk a text more than once. Line ends are
// found with memchr; the next CR is looked up once and kept, so a text without CR is searched for
// one only once.
class TextLineScanner {
public:
    TextLineScanner(const char* begin, const char* end) : cursor(begin), end(end) { findCarriageReturn(); }

    bool next(std::string_view& line) {
        if (cursor == end) return false;
        const char* cut = static_cast<const char*>(std::memchr(cursor, '\n', static_cast<size_t>(end - cursor)));
        if (!cut) cut = end;
        if (nextCarriageReturn && nextCarriageReturn < cut) cut = nextCarriageReturn;
        line = std::string_view(cursor, static_cast<size_t>(cut - cursor));
        cursor = cut;
        if (cut != end) {
            bool carriageReturn = *cursor++ == '\r';
            if (carriageReturn) {
                if (cursor != end && *cursor == '\n') ++cursor;
                findCarriageReturn();
            }
        }
        return true;
    }

    const char* position() const { return cursor; }

private:
    void findCarriageReturn() {
        nextCarriageReturn = static_cast<const char*>(std::memchr(cursor, '\r', static_cast<size_t>(end - cursor)));
    }

    const char* cursor;
    const char* end;
    const char* nextCarriageReturn = nullptr;
};
