#pragma once
#include <cstdint>
#include <exception>
#include <thread>

// The "vn" normals of an OBJ text, in file order, read by a walk of their own: on a thread beside the
// reading pass where there are many (they are independent of everything else it reads until a face
// names one), at once where there are few or no thread can be started. Values as the reading pass
// would read them: plain lines straight from the text, any other as a statement.
class ObjNormalReading {
public:
    // normals and unitNormals have room for count normals (x, y, z), as the counting pass found them;
    // unitNormals get them divided by their length (0 for a length of 0 or not finite).
    ObjNormalReading(const char* begin, const char* end, float* normals, float* unitNormals, int64_t count);
    ~ObjNormalReading();
    ObjNormalReading(const ObjNormalReading&) = delete;
    ObjNormalReading& operator=(const ObjNormalReading&) = delete;

    // Returns once every normal is read; rethrows what stopped the reading (memory that ran out).
    void wait();

private:
    void read() noexcept;

    const char* begin;
    const char* end;
    float* normals;
    float* unitNormals;
    int64_t count;
    std::thread worker;
    std::exception_ptr failure;
};
