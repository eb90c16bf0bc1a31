#pragma once
#include <cstdint>
#include <string>

// A file read whole into memory with bounds-checked little-endian reads. Parsers never touch a file.
// End of data is position >= length; a failed open or read leaves an empty, usable buffer.
class DataBuffer {
public:
    // Opens the file of that path (platform/PathRules.h): exactly as written.
    explicit DataBuffer(const char* fileName);
    // Test and fuzz seam: a buffer over a copy of the given bytes, named as given.
    DataBuffer(const char* fileName, const void* bytes, int32_t count);
    ~DataBuffer();
    DataBuffer(const DataBuffer&) = delete;
    DataBuffer& operator=(const DataBuffer&) = delete;

    int32_t read(void* destination, int32_t count);
    bool readString(std::string& output, uint8_t delimiter);
    int32_t readByte();
    int16_t readShort();
    int32_t readLong();
    float readFloat();

    void seek(int32_t offset);
    int32_t skip(int32_t delta);
    bool atEnd() const { return position >= length; }

    // Bytes left from position to the end (0 at or past the end).
    int32_t remaining() const { return position < length ? length - position : 0; }

    // Records why a loader or reader refused these bytes. The first reason stays: it is the innermost
    // cause, and a caller that also fails keeps it.
    void refuse(std::string reason);

    uint8_t* data = nullptr;
    int32_t length = 0;
    int32_t position = 0;
    std::string name;  // the name as given, every '/' turned into '\'
    std::string path;  // the name as given: the path opened, whose folder stored names are relative to
    std::string refusal;  // empty until a loader or reader refuses the bytes
};
