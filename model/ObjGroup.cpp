#include "model/ObjGroup.h"

#include "model/DigitBlock.h"
#include "model/NumberScan.h"
#include "model/ObjMaterials.h"
#include "model/ObjStatements.h"
#include "model/PlainNumbers.h"
#include "platform/MemoryAdvice.h"

#include <climits>
#include <cstdint>
#include <new>

// Inlined into the corner loop: a call per number costs as much as reading it.
#define OBJ_HOT inline __attribute__((always_inline))

namespace {

// A mesh of at most this many triangles is made as it ends, its arrays still in the cache; a bigger
// one once the working arrays are gone, so that its edge table does not add to them.
constexpr int64_t kMakeAtOnceUpTo = 131072;

// Below this an array's few pages fault in as cheaply.
constexpr size_t kPopulateAbove = size_t{256} << 10;

// The zero-based index in the whole file of an OBJ number: counted from 1 forwards, or from -1
// backwards from the last entry read so far; -1 when it names nothing (0, or not yet read).
OBJ_HOT int64_t resolveNumber(int number, int64_t count) {
    int64_t index = number > 0 ? int64_t{number} - 1 : count + number;
    return index >= 0 && index < count ? index : -1;
}

bool endsItem(const char* p, const char* end) { return p == end || *p == ' ' || *p == '\t'; }

// The plain corner forms ("p", "p/t", "p/", "p//n", "p/t/n") as scanNumbers reads them with "%d"
// or "%d/%d"; p is left inside the item. False on any other form.
OBJ_HOT bool plainCorner(const char*& p, const char* end, const char* readable, bool pair, int& position, int& texCoord,
                         int& fields) {
    if (!plainnumber::readInt(p, end, readable, position)) return false;
    fields = 1;
    if (!pair || p == end || *p != '/') return true;
    const char* q = p + 1;
    if (endsItem(q, end) || *q == '/') return true;
    if (!plainnumber::readInt(q, end, readable, texCoord)) return false;
    fields = 2;
    p = q;
    return true;
}

// The arrays are written from end to end (faces short only of dropped ones): their pages are made
// present in one call rather than a fault per page.
void prepareToFill(const void* data, size_t bytes) {
    adviseHugePages(data, bytes);
    if (bytes >= kPopulateAbove) populatePages(data, bytes);
}

// A mesh's array, which the mesh adopts.
template <typename T>
std::unique_ptr<T[]> allocate(int64_t count) {
    if (count <= 0) return nullptr;
    std::unique_ptr<T[]> array(new T[static_cast<size_t>(count)]);
    prepareToFill(array.get(), static_cast<size_t>(count) * sizeof(T));
    return array;
}

// A working array of the load.
template <typename T>
PageArray<T> allocateWorking(int64_t count) {
    if (count <= 0) return PageArray<T>();
    PageArray<T> array(static_cast<size_t>(count));
    prepareToFill(array.get(), static_cast<size_t>(count) * sizeof(T));
    return array;
}

}  // namespace

ObjGroup::ObjGroup(const ObjCounts& fileCounts, ObjMaterials& fileMaterials, const char* textEnd)
    : counts(fileCounts),
      materials(fileMaterials),
      readable(textEnd),
      positions(allocateWorking<float>(fileCounts.positions * 3)),
      texCoords(allocateWorking<float>(fileCounts.texCoords * 2)),
      corners(allocateWorking<Corner>(fileCounts.largestFace)) {
}

// Lines beyond what the counting pass saw (the text changed in between; the load then fails) are
// passed over rather than written past the arrays.
void ObjGroup::position(std::string_view rest) {
    if (positionCount == counts.positions) return;
    float xyz[3] = {0.0f, 0.0f, 0.0f};
    scanFloats(rest, xyz, 3, readable);
    float* target = &positions[static_cast<size_t>(positionCount++) * 3];
    target[0] = xyz[0];
    target[1] = xyz[1];
    target[2] = xyz[2];
}

void ObjGroup::texCoord(std::string_view rest) {
    if (texCoordCount == counts.texCoords) return;
    float uv[2] = {0.0f, 0.0f};
    scanFloats(rest, uv, 2, readable);
    float* target = &texCoords[static_cast<size_t>(texCoordCount++) * 2];
    target[0] = uv[0];
    target[1] = uv[1];
    textured = true;
    if (uv[0] != uv[0] || uv[1] != uv[1]) unequalTexCoord = true;
}

void ObjGroup::materialLibrary(std::string_view names) { materials.readLibraries(names); }

// At the group's first face that is kept: its own positions are fixed from here to its end.
void ObjGroup::startFaces() {
    facesStarted = true;
    own = positionCount - groupStart;
    faceCapacity = meshIndex < counts.meshes.size() ? counts.meshes[meshIndex].triangles : 0;
    faces = allocate<MeshFace>(faceCapacity);
    if (textured) {
        ownTexCoords = allocateWorking<int32_t>(own);
        for (int64_t i = 0; i < own; ++i) ownTexCoords[static_cast<size_t>(i)] = kNotGiven;
    }
}

OBJ_HOT int32_t ObjGroup::borrowedVertex(int32_t position) {
    auto found = borrowed.find(position);
    if (found != borrowed.end()) return found->second;
    if (own + static_cast<int64_t>(extras.size()) >= INT32_MAX) throw std::bad_alloc();
    int32_t vertex = static_cast<int32_t>(own + static_cast<int64_t>(extras.size()));
    extras.push_back({position, kNotGiven});
    borrowed.emplace(position, vertex);
    return vertex;
}

OBJ_HOT bool ObjGroup::sameTexCoord(int32_t a, int32_t b) const {
    const float zero[2] = {0.0f, 0.0f};
    const float* first = a == kZeroTexCoord ? zero : &texCoords[static_cast<size_t>(a) * 2];
    const float* second = b == kZeroTexCoord ? zero : &texCoords[static_cast<size_t>(b) * 2];
    return first[0] == second[0] && first[1] == second[1];
}

OBJ_HOT int32_t ObjGroup::cornerVertex(int32_t vertex, int32_t texCoord) {
    if (!textured) return vertex;
    int32_t& given = vertex < own ? ownTexCoords[static_cast<size_t>(vertex)]
                                  : extras[static_cast<size_t>(vertex - own)].texCoord;
    if (given == kNotGiven) {
        given = texCoord;
        return vertex;
    }
    // The same entry again (nearly every corner of a file whose vertices each have one texture
    // coordinate) matches itself unless a value is NaN.
    if (given == texCoord) {
        if (texCoord == kZeroTexCoord || !unequalTexCoord) return vertex;
        const float* uv = &texCoords[static_cast<size_t>(texCoord) * 2];
        if (uv[0] == uv[0] && uv[1] == uv[1]) return vertex;
    } else if (sameTexCoord(given, texCoord)) {
        return vertex;
    }
    int32_t position = vertex < own ? static_cast<int32_t>(groupStart + vertex)
                                    : extras[static_cast<size_t>(vertex - own)].position;
    if (own + static_cast<int64_t>(extras.size()) >= INT32_MAX) throw std::bad_alloc();
    extras.push_back({position, texCoord});
    return static_cast<int32_t>(own + static_cast<int64_t>(extras.size()) - 1);
}

void ObjGroup::face(std::string_view rest) {
    size_t cornerCount = 0;
    bool named = true;
    bool anyBorrowed = false;
    const char* p = rest.data();
    const char* end = p + rest.size();
    while (p != end) {
        const char* item = p;
        int position = 0;
        int texCoord = 0;
        int fields = 0;
        bool plain = plainCorner(p, end, readable, textured, position, texCoord, fields);
        while (!endsItem(p, end)) ++p;
        if (!plain) {
            position = texCoord = 0;
            fields = scanFaceCorner(std::string_view(item, static_cast<size_t>(p - item)), textured, position,
                                    texCoord);
        }
        while (p != end && objtext::isSpace(*p)) ++p;
        int64_t index = resolveNumber(position, positionCount);
        int64_t uv = kZeroTexCoord;
        if (textured && fields >= 2) {
            uv = resolveNumber(texCoord, texCoordCount);
            if (uv < 0) named = false;
        }
        if (index < 0) named = false;
        // Field by field: a corner built whole on the stack would be read back in one wider load.
        if (named && cornerCount < static_cast<size_t>(counts.largestFace)) {
            corners[cornerCount].position = static_cast<int32_t>(index - groupStart);
            corners[cornerCount].texCoord = static_cast<int32_t>(uv);
            anyBorrowed |= index < groupStart;
            ++cornerCount;
        }
    }
    if (named && cornerCount >= 3) addFan(corners.get(), cornerCount, anyBorrowed);
}

// The triangles (0, k, k + 1) of a face's corners, positions counted from the group's first: those
// below it, of earlier groups, become the vertices they are borrowed as.
OBJ_HOT void ObjGroup::addFan(Corner* fan, size_t cornerCount, bool anyBorrowed) {
    if (!facesStarted) startFaces();
    if (anyBorrowed) {
        for (size_t i = 0; i < cornerCount; ++i)
            if (fan[i].position < 0)
                fan[i].position = borrowedVertex(static_cast<int32_t>(fan[i].position + groupStart));
    }
    const int64_t triangles = static_cast<int64_t>(cornerCount) - 2;
    if (faceCount + triangles > faceCapacity) return;  // never: the counting pass saw every corner
    for (size_t k = 1; k + 1 < cornerCount; ++k) {
        MeshFace& f = faces[static_cast<size_t>(faceCount++)];
        f.index[0] = cornerVertex(fan[0].position, fan[0].texCoord);
        f.index[1] = cornerVertex(fan[k].position, fan[k].texCoord);
        f.index[2] = cornerVertex(fan[k + 1].position, fan[k + 1].texCoord);
        f.normal[0] = f.normal[1] = f.normal[2] = 0.0f;
    }
}

namespace {

// The numbers of a plain "v" or "vt" line: count of them, one or more blanks apart, the last followed
// by the line end or by white space and whatever the general reading passes over too. The start of
// the next line, or null for any other form.
OBJ_HOT const char* plainValues(const char* p, const char* end, float* values, int count) {
    // Nearly every line: two or three numbers of the near form one space apart, far enough from the
    // end of the text (a near number takes at most sixteen bytes) for none of them to be tested
    // against it; the first two converted together.
    if (end - p >= count * 17 + plainnumber::kNearReach) {
        plainnumber::NearNumber numbers[3];
        const char* q = p;
        int found = 0;
        while (plainnumber::findNear(q, numbers[found])) {
            q = numbers[found].end;
            if (++found == count || *q != ' ' || objtext::isBlank(q[1])) break;
            ++q;
        }
        if (found == count && plainnumber::nearFloats(numbers[0], numbers[1], values[0], values[1]) &&
            (count == 2 || plainnumber::nearFloat(numbers[2], plainnumber::mantissaOf(numbers[2]), values[2]))) {
            while (q != end && !objtext::isLineEnd(*q)) ++q;
            return objtext::afterLineEnd(q, end);
        }
    }
    for (int i = 0; i < count; ++i) {
        const bool near = end - p >= plainnumber::kNearReach && plainnumber::readNearFloat(p, values[i]);
        if (!near && (p == end || !plainnumber::readFloat(p, end, end, values[i]))) return nullptr;
        if (i + 1 == count) break;
        if (p == end || !objtext::isBlank(*p)) return nullptr;
        while (++p != end && objtext::isBlank(*p)) {
        }
    }
    while (p != end && !objtext::isLineEnd(*p)) ++p;
    return objtext::afterLineEnd(p, end);
}

// An entry number read from digitblock's bytes as an index from 0: false unless it names one of count
// entries, so for 0 as well.
OBJ_HOT bool plainIndex(uint32_t number, int64_t count, int64_t& index) {
    index = int64_t{number} - 1;
    return static_cast<uint64_t>(index) < static_cast<uint64_t>(count);
}

// A run of plain lines of N numbers each, appended to values, which holds count records of N so far
// and room for capacity; a line beyond it is left to the general reading.
template <int N, size_t K>
OBJ_HOT const char* readValueLines(const char* p, const char* readable, const char (&prefix)[K], float* values,
                                   int64_t& count, int64_t capacity) {
    return objtext::readPlainRun(p, readable, prefix, [&](const char* rest) -> const char* {
        if (count == capacity) return nullptr;
        float read[N];
        const char* next = plainValues(rest, readable, read, N);
        if (!next) return next;
        float* target = &values[static_cast<size_t>(count++) * N];
        for (int i = 0; i < N; ++i) target[i] = read[i];
        return next;
    });
}

}  // namespace

const char* ObjGroup::plainPosition(const char* p) {
    return readValueLines<3>(p, readable, "v ", positions.get(), positionCount, counts.positions);
}

// Plain numbers are never NaN.
const char* ObjGroup::plainTexCoord(const char* p) {
    const char* next = readValueLines<2>(p, readable, "vt ", texCoords.get(), texCoordCount, counts.texCoords);
    if (next) textured = true;
    return next;
}

// Three or four plain corners ("p", "p/t", "p/", "p//n", "p/t/n"), blanks apart, each maybe with more
// after its numbers that the general reading passes over too, all of them naming entries: nearly
// every face line.
const char* ObjGroup::plainFace(const char* p) {
    return objtext::readPlainRun(p, readable, "f ", [this](const char* rest) { return plainFaceLine(rest); });
}

OBJ_HOT const char* ObjGroup::plainFaceLine(const char* p) {
    constexpr size_t kMostCorners = 4;
    // Per corner at most: two numbers of seven digits and a slash, then up to kMostAfter bytes (a
    // normal number) and kMostBlanks blanks. A line starting this far from the end of the text is
    // read with no test of it, sixteen bytes loaded at each corner.
    constexpr int kMostAfter = 15;
    constexpr int kMostBlanks = 8;
    constexpr long kLineReach = kMostCorners * (15 + kMostAfter + kMostBlanks) + 8;
    if (readable - p < kLineReach) return nullptr;
    // Read once a line: the compiler would load them again at every corner.
    const bool pairs = textured;
    const int64_t positionsRead = positionCount;
    const int64_t texCoordsRead = texCoordCount;
    const int64_t start = groupStart;
    Corner fan[kMostCorners];
    size_t count = 0;
    bool anyBorrowed = false;
    for (;;) {
        if (count == kMostCorners) return nullptr;
        // Both numbers of the corner, one to seven digits each, found in one block of sixteen bytes.
        const uint32_t others = digitblock::nonDigits16(p);
        const int digits = __builtin_ctz(others);
        if (digits == 0 || digits > 7) return nullptr;
        const char* numberEnd = p + digits;
        int64_t index = 0;
        int64_t uv = kZeroTexCoord;
        if (pairs && *numberEnd == '/' && plainnumber::isDigit(numberEnd[1])) {
            const int texDigits = __builtin_ctz(others >> (digits + 1));
            if (texDigits > 7) return nullptr;
            uint32_t number = 0;
            uint32_t texNumber = 0;
            digitblock::twoValues(digitblock::load(p), digits, digitblock::load(numberEnd + 1), texDigits, number,
                                  texNumber);
            if (!plainIndex(number, positionsRead, index) || !plainIndex(texNumber, texCoordsRead, uv)) return nullptr;
            numberEnd += 1 + texDigits;
        } else {
            if (pairs && *numberEnd == '/' && numberEnd[1] != '/' && !objtext::isBlank(numberEnd[1]) &&
                !objtext::isLineEnd(numberEnd[1]))
                return nullptr;
            if (!plainIndex(digitblock::value(digitblock::load(p), digits), positionsRead, index)) return nullptr;
        }
        fan[count].position = static_cast<int32_t>(index - start);
        fan[count].texCoord = static_cast<int32_t>(uv);
        anyBorrowed |= index < start;
        ++count;
        // A normal number's digits after a slash, as far as the sixteen bytes show them.
        int after = 0;
        if (*numberEnd == '/') after = 1 + __builtin_ctz(others >> (numberEnd + 1 - p));
        p = numberEnd + after;
        // Nearly always: one space and the next corner's first digit, or the line end.
        if (*p == ' ' && plainnumber::isDigit(p[1])) {
            ++p;
            continue;
        }
        for (; static_cast<unsigned char>(*p) > ' '; ++p)
            if (++after > kMostAfter) return nullptr;
        if (objtext::isLineEnd(*p)) break;
        if (!objtext::isBlank(*p)) return nullptr;
        if (objtext::isBlank(*++p)) {
            for (int blanks = 1; objtext::isBlank(*p); ++p)
                if (++blanks > kMostBlanks) return nullptr;
        }
        if (objtext::isLineEnd(*p)) break;
    }
    if (count < 3) return nullptr;
    // Triangles and quads by themselves: their loops unrolled.
    if (count == 3)
        addFan(fan, 3, anyBorrowed);
    else
        addFan(fan, 4, anyBorrowed);
    return objtext::afterLineEnd(p, readable);
}

void ObjMeshParts::makeMesh() {
    mesh.reset(new Mesh("", vertexCount, vertices.get(), faces.get(), 0, false));
    vertices.release();
    faces.release();
    mesh->faceCount = mesh->faces ? faceCount : 0;
    mesh->buildEdgeTable();
}

void ObjGroup::buildVertices(ObjMeshParts& mesh) const {
    const int64_t count = own + static_cast<int64_t>(extras.size());
    mesh.vertices = allocate<MeshVertex>(count);
    mesh.vertexCount = static_cast<int32_t>(count);
    // Each vertex written once, whole.
    auto fill = [this](MeshVertex& vertex, int64_t position, int32_t texCoord) {
        const float* p = &positions[static_cast<size_t>(position) * 3];
        float u = 0.0f;
        float v = 0.0f;
        if (texCoord >= 0) {
            u = texCoords[static_cast<size_t>(texCoord) * 2];
            v = texCoords[static_cast<size_t>(texCoord) * 2 + 1];
        }
        vertex = MeshVertex{{p[0], p[1], p[2], 1.0f}, {}, {}, {}, {u, v}, {1.0f, 1.0f, 1.0f, 1.0f}};
    };
    for (int64_t i = 0; i < own; ++i)
        fill(mesh.vertices[static_cast<size_t>(i)], groupStart + i,
             ownTexCoords ? ownTexCoords[static_cast<size_t>(i)] : kNotGiven);
    for (size_t i = 0; i < extras.size(); ++i)
        fill(mesh.vertices[static_cast<size_t>(own) + i], extras[i].position, extras[i].texCoord);
}

void ObjGroup::endMesh(bool midText) {
    if (!facesStarted) own = positionCount - groupStart;
    if (midText || faceCount > 0) {
        ObjMeshParts mesh;
        buildVertices(mesh);
        mesh.faces = std::move(faces);
        mesh.faceCount = static_cast<int32_t>(faceCount);
        mesh.material = material;
        if (faceCount <= kMakeAtOnceUpTo) mesh.makeMesh();
        parts.push_back(std::move(mesh));
    }
    ++meshIndex;
    groupStart = positionCount;
    facesStarted = false;
    own = 0;
    faces.reset();
    faceCount = faceCapacity = 0;
    ownTexCoords = PageArray<int32_t>();
    extras.clear();
    borrowed.clear();
}
