#include "model/ObjNormalReading.h"

#include "model/NumberScan.h"
#include "model/ObjPlainValues.h"
#include "model/ObjStatements.h"

#include <cmath>
#include <string_view>
#include <system_error>

namespace {

// Fewer normals are read at once: a thread would cost more than it saves.
constexpr int64_t kThreadFrom = 65536;

// The walk's handler that reads only the normals; the runs of other lines are passed over whole.
struct NormalsOnly {
    static constexpr bool kReadsPlainLines = true;
    static constexpr bool kReadsNormals = true;

    const char* readable;
    float* normals;
    int64_t capacity;
    int64_t count = 0;

    const char* plainPosition(const char* p) { return passOver(p, "v "); }
    const char* plainTexCoord(const char* p) { return passOver(p, "vt "); }
    const char* plainFace(const char* p) { return passOver(p, "f "); }
    // More lines than the counting pass saw (the text changed in between) are passed over.
    const char* plainNormal(const char* p) { return objvalues::readNormalRun(p, readable, normals, count, capacity); }
    void normal(std::string_view rest) {
        if (count == capacity) return;
        float xyz[3] = {0.0f, 0.0f, 0.0f};
        scanFloats(rest, xyz, 3, readable);
        float* target = &normals[static_cast<size_t>(count++) * 3];
        for (int i = 0; i < 3; ++i) target[i] = xyz[i];
    }
    void position(std::string_view) {}
    void texCoord(std::string_view) {}
    void face(std::string_view) {}
    void useMaterial(std::string_view) {}
    void materialLibrary(std::string_view) {}
    void endMesh(bool) {}

    template <size_t N>
    const char* passOver(const char* p, const char (&prefix)[N]) {
        int64_t lines = 0;
        return objtext::runEnd(p, readable, prefix, lines);
    }
};

}  // namespace

ObjNormalReading::ObjNormalReading(const char* textBegin, const char* textEnd, float* into, float* unitsInto,
                                   int64_t normalCount)
    : begin(textBegin), end(textEnd), normals(into), unitNormals(unitsInto), count(normalCount) {
    if (count >= kThreadFrom) {
        try {
            worker = std::thread([this] { read(); });
            return;
        } catch (const std::system_error&) {
            // No thread to be had: read them here.
        }
    }
    read();
}

ObjNormalReading::~ObjNormalReading() {
    if (worker.joinable()) worker.join();
}

void ObjNormalReading::wait() {
    if (worker.joinable()) worker.join();
    if (failure) std::rethrow_exception(failure);
}

void ObjNormalReading::read() noexcept {
    try {
        NormalsOnly handler{end, normals, count};
        objtext::walk(begin, end, handler);
        // Fewer lines than the counting pass saw only where the text changed in between (the load
        // then fails): the rest are none.
        for (int64_t i = handler.count * 3; i < count * 3; ++i) normals[static_cast<size_t>(i)] = 0.0f;
        for (int64_t i = 0; i < count; ++i) {
            const float* n = &normals[static_cast<size_t>(i) * 3];
            float* unit = &unitNormals[static_cast<size_t>(i) * 3];
            const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            const bool usable = length > 0.0f && std::isfinite(length);
            for (int axis = 0; axis < 3; ++axis) unit[axis] = usable ? n[axis] / length : 0.0f;
        }
    } catch (...) {
        failure = std::current_exception();
    }
}
