/*
 * Loads a whole file, or a copy of given bytes, into a malloc'd block that the buffer owns and
 * frees, and reads little-endian values from it. The reads start at the shared position, move it
 * past what they took and stay within length; seek and skip clamp it. A failed load leaves a
 * buffer that is already at its end, so later reads find no data.
 */
#include "texture/DataBuffer.h"

#include "platform/FileSystem.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

std::string withBackslashes(const char* fileName) {
    std::string converted(fileName ? fileName : "");
    for (char& c : converted)
        if (c == '/') c = '\\';
    return converted;
}

// Clamps to [0, length]; a length of -1 (failed read) keeps the position at 0.
int32_t clampPosition(int64_t position, int32_t length) {
    if (position > length) position = length;
    if (position < 0) position = 0;
    return static_cast<int32_t>(position);
}

}  // namespace

DataBuffer::DataBuffer(const char* fileName) : name(withBackslashes(fileName)), path(fileName ? fileName : "") {
    // Regular files only: a FIFO, a device or a folder leaves the buffer of a missing file.
    FILE* file = platform::openFile(path.c_str(), "rb");
    if (!file) return;
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
    // The length field is 32-bit: a file it cannot count is treated as one whose length query failed.
    if (size < 0 || size > INT32_MAX || std::fseek(file, 0, SEEK_SET) != 0) {
        std::fclose(file);
        return;
    }
    // At least one byte, since malloc(0) may return null and an empty file would then look like
    // lack of memory.
    data = static_cast<uint8_t*>(std::malloc(size > 0 ? static_cast<size_t>(size) : 1));
    if (!data) {
        std::fclose(file);
        refuse("memory ran out");
        return;
    }
    size_t got = std::fread(data, 1, static_cast<size_t>(size), file);
    // A read error gives -1, which atEnd and remaining treat as no data; a short read without an
    // error keeps the bytes that came.
    length = std::ferror(file) ? -1 : static_cast<int32_t>(got);
    std::fclose(file);
}

DataBuffer::DataBuffer(const char* fileName, const void* bytes, int32_t count)
    : name(withBackslashes(fileName)), path(fileName ? fileName : "") {
    if (count < 0) count = 0;
    data = static_cast<uint8_t*>(std::malloc(count > 0 ? static_cast<size_t>(count) : 1));
    if (!data) return;
    if (count > 0) std::memcpy(data, bytes, static_cast<size_t>(count));
    length = count;
}

DataBuffer::~DataBuffer() { std::free(data); }

void DataBuffer::refuse(std::string reason) {
    if (refusal.empty()) refusal = std::move(reason);
}

// Returns -1 at the end and otherwise the number of bytes copied, which may be fewer than count:
// 10 asked with 4 left gives 4.
int32_t DataBuffer::read(void* destination, int32_t count) {
    if (atEnd()) return -1;
    int32_t copied = count < remaining() ? count : remaining();
    if (copied <= 0) return 0;
    std::memcpy(destination, data + position, static_cast<size_t>(copied));
    position += copied;
    return copied;
}

// The delimiter is consumed but not stored. With '\r' a following '\n' goes too, so "ab\r\ncd"
// gives "ab" and then "cd"; the last string needs no delimiter.
bool DataBuffer::readString(std::string& output, uint8_t delimiter) {
    if (atEnd()) return false;
    output.clear();
    while (position < length && data[position] != delimiter) output += static_cast<char>(data[position++]);
    if (position < length) ++position;
    if (delimiter == '\r' && position < length && data[position] == '\n') ++position;
    return true;
}

int32_t DataBuffer::readByte() {
    if (remaining() < 1) return -1;
    return data[position++];
}

// Short data gives -1 without moving; the bytes FF FF also give -1 but move the position by 2.
int16_t DataBuffer::readShort() {
    if (remaining() < 2) return -1;
    uint16_t value = static_cast<uint16_t>(data[position] | (data[position + 1] << 8));
    position += 2;
    return static_cast<int16_t>(value);
}

int32_t DataBuffer::readLong() {
    if (remaining() < 4) return -1;
    uint32_t value = static_cast<uint32_t>(data[position]) | static_cast<uint32_t>(data[position + 1]) << 8 |
                     static_cast<uint32_t>(data[position + 2]) << 16 | static_cast<uint32_t>(data[position + 3]) << 24;
    position += 4;
    return static_cast<int32_t>(value);
}

float DataBuffer::readFloat() {
    if (remaining() < 4) return 0.0f;
    int32_t bits = readLong();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void DataBuffer::seek(int32_t offset) { position = clampPosition(offset, length); }

int32_t DataBuffer::skip(int32_t delta) {
    // Added in 64 bits, so a large delta cannot overflow before the clamp.
    position = clampPosition(static_cast<int64_t>(position) + delta, length);
    return position;
}
