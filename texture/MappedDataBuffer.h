#pragma once
#include "texture/DataBuffer.h"

// A DataBuffer whose bytes are the file's pages mapped into memory rather than copied: a big model
// text then costs no anonymous memory of its own. The file is opened as DataBuffer opens it
// (through the platform layer); where it cannot be mapped it is read as DataBuffer reads it. The
// pages are private and writable, so readers may treat them like DataBuffer's own copy.
class MappedDataBuffer : public DataBuffer {
public:
    explicit MappedDataBuffer(const char* fileName);
    ~MappedDataBuffer();

private:
    uint8_t* ownBytes = nullptr;  // the base's own allocation, given back to it before it frees it
    size_t mappedBytes = 0;
};
