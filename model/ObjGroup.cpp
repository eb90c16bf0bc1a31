#include "model/ObjGroup.h"

#include "model/DigitBlock.h"
#include "model/NumberScan.h"
#include "model/ObjMaterials.h"
#include "model/ObjPlainValues.h"
#include "model/ObjStatements.h"
#include "model/PlainNumbers.h"
#include "platform/MemoryAdvice.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <new>

namespace {

// A mesh of at most this many triangles is made as it ends, its arrays still in the cache; a bigger
// one once the working arrays are gone, so that its edge table does not add to them.
constexpr int64_t kMakeAtOnceUpTo = 131072;

// Normals of a position this close are one: exporters write a face's own normal at each corner even
// of a finely curved surface, and a copy of the vertex per face would multiply the mesh for a
// difference in light of two grey levels at most. The cosine of half a degree.
constexpr float kWeldCosine = 0.99996192f;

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

// Passes over one white-space-separated word of text and the white space after it.
void skipWord(std::string_view& text) {
    size_t cut = 0;
    while (cut < text.size() && objtext::isSpace(text[cut])) ++cut;
    while (cut < text.size() && !objtext::isSpace(text[cut])) ++cut;
    while (cut < text.size() && objtext::isSpace(text[cut])) ++cut;
    text.remove_prefix(cut);
}

float clampedToOne(float value) { return value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f; }

// Three numbers (red, green, blue) or four (and alpha) after a "v" line's position, each clamped to
// 0 to 1; false for any other tail.
bool vertexColourOf(std::string_view tail, float* rgba) {
    int words = 0;
    for (std::string_view rest = tail; !rest.empty() && words <= 4; ++words) skipWord(rest);
    if (words != 3 && words != 4) return false;
    float values[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    if (scanFloats(tail, values, words) != words) return false;
    for (int i = 0; i < 4; ++i) rgba[i] = clampedToOne(values[i]);
    return true;
}

// A colour per position, none given yet.
PageArray<float> uncolouredPositions(int64_t count) {
    PageArray<float> array = allocateWorking<float>(count * 4);
    for (int64_t i = 0; i < count; ++i) array[static_cast<size_t>(i) * 4] = -1.0f;
    return array;
}

// The normal number of a face corner ("p/t/n", "p//n"): what "%d" reads after its second slash; 0,
// which names nothing, without one.
int normalNumberOf(std::string_view item) {
    const size_t first = item.find('/');
    const size_t second = first == std::string_view::npos ? first : item.find('/', first + 1);
    if (second == std::string_view::npos) return 0;
    int number = 0;
    void* target[] = {&number};
    return scanNumbers(item.substr(second + 1), "%d", target) == 1 ? number : 0;
}

}  // namespace

template <bool A>
ObjGroup<A>::ObjGroup(const ObjCounts& fileCounts, ObjMaterials& fileMaterials, const char* textBegin,
                      const char* textEnd)
    : counts(fileCounts),
      materials(fileMaterials),
      readable(textEnd),
      positions(allocateWorking<float>(fileCounts.positions * 3)),
      texCoords(allocateWorking<float>(fileCounts.texCoords * 2)),
      normals(A && fileCounts.normals > 0 ? static_cast<size_t>(fileCounts.normals) * 3 : 0),
      corners(allocateWorking<Corner>(fileCounts.largestFace)) {
    if (A && fileCounts.colouredPositions) colours = uncolouredPositions(fileCounts.positions);
    if (A && fileCounts.normals > 0) {
        // Their pages fault in on the normal reading's thread, which fills them.
        unitNormals = PageArray<float>(static_cast<size_t>(fileCounts.normals) * 3);
        normalReading.reset(
            new ObjNormalReading(textBegin, textEnd, normals.get(), unitNormals.get(), fileCounts.normals));
    }
}

// Lines beyond what the counting pass saw (the text changed in between; the load then fails) are
// passed over rather than written past the arrays.
template <bool A>
void ObjGroup<A>::position(std::string_view rest) {
    if (positionCount == counts.positions) return;
    float xyz[3] = {0.0f, 0.0f, 0.0f};
    scanFloats(rest, xyz, 3, readable);
    const int64_t index = positionCount++;
    float* target = &positions[static_cast<size_t>(index) * 3];
    target[0] = xyz[0];
    target[1] = xyz[1];
    target[2] = xyz[2];
    if constexpr (A) {
        // What follows the third word.
        std::string_view tail = rest;
        for (int word = 0; word < 3; ++word) skipWord(tail);
        if (!tail.empty()) storeColour(index, tail);
    }
}

// The normal reading reads the values; here they are only counted, as far as the counting pass saw.
template <bool A>
void ObjGroup<A>::normal(std::string_view) {
    if (normalCount < counts.normals) ++normalCount;
}

// The colour of a "v" line whose tail (after x y z) holds three or four numbers; a tail of one (w) or
// any other is no colour. The colours' array is made at the first, where the counting pass did not
// foresee it.
template <bool A>
void ObjGroup<A>::storeColour(int64_t position, std::string_view tail) {
    float rgba[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    if (!vertexColourOf(tail, rgba)) return;
    if (!colours) colours = uncolouredPositions(counts.positions);
    float* target = &colours[static_cast<size_t>(position) * 4];
    for (int i = 0; i < 4; ++i) target[i] = rgba[i];
}

template <bool A>
void ObjGroup<A>::texCoord(std::string_view rest) {
    if (texCoordCount == counts.texCoords) return;
    float uv[2] = {0.0f, 0.0f};
    scanFloats(rest, uv, 2, readable);
    float* target = &texCoords[static_cast<size_t>(texCoordCount++) * 2];
    target[0] = uv[0];
    target[1] = uv[1];
    textured = true;
    if (uv[0] != uv[0] || uv[1] != uv[1]) unequalTexCoord = true;
}

template <bool A>
void ObjGroup<A>::materialLibrary(std::string_view names) {
    materials.readLibraries(names);
}

// At the group's first face that is kept: its own positions are fixed from here to its end.
template <bool A>
void ObjGroup<A>::startFaces() {
    facesStarted = true;
    own = positionCount - groupStart;
    faceCapacity = meshIndex < counts.meshes.size() ? counts.meshes[meshIndex].triangles : 0;
    faces = allocate<MeshFace>(faceCapacity);
    if constexpr (A) normalsInUse = normalCount > 0;
    if (normalsInUse) normalReading->wait();
    if (normalsInUse) {
        ownAttributes = allocateWorking<Attributes>(own);
        for (int64_t i = 0; i < own; ++i)
            ownAttributes[static_cast<size_t>(i)] = Attributes{kNotGiven, kNoNormal, kNoCopy};
    } else if (textured) {
        ownTexCoords = allocateWorking<int32_t>(own);
        for (int64_t i = 0; i < own; ++i) ownTexCoords[static_cast<size_t>(i)] = kNotGiven;
    }
}

template <bool A>
OBJ_HOT int32_t ObjGroup<A>::borrowedVertex(int32_t position) {
    auto found = borrowed.find(position);
    if (found != borrowed.end()) return found->second;
    if (own + static_cast<int64_t>(extras.size()) >= INT32_MAX) throw std::bad_alloc();
    int32_t vertex = static_cast<int32_t>(own + static_cast<int64_t>(extras.size()));
    extras.push_back({position, kNotGiven});
    if (normalsInUse) extraAttributes.push_back({kNotGiven, kNoNormal, kNoCopy});
    borrowed.emplace(position, vertex);
    return vertex;
}

template <bool A>
OBJ_HOT bool ObjGroup<A>::sameTexCoord(int32_t a, int32_t b) const {
    const float zero[2] = {0.0f, 0.0f};
    const float* first = a == kZeroTexCoord ? zero : &texCoords[static_cast<size_t>(a) * 2];
    const float* second = b == kZeroTexCoord ? zero : &texCoords[static_cast<size_t>(b) * 2];
    return first[0] == second[0] && first[1] == second[1];
}

template <bool A>
OBJ_HOT int32_t ObjGroup<A>::cornerVertex(int32_t vertex, int32_t texCoord) {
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

// The texture coordinate given matches the corner's: the same entry (unless a value is NaN) or
// equal values.
template <bool A>
OBJ_HOT bool ObjGroup<A>::matchesTexCoord(int32_t given, int32_t texCoord) const {
    if (given != texCoord) return sameTexCoord(given, texCoord);
    if (texCoord == kZeroTexCoord || !unequalTexCoord) return true;
    const float* uv = &texCoords[static_cast<size_t>(texCoord) * 2];
    return uv[0] == uv[0] && uv[1] == uv[1];
}

// The same entry, or two entries less than half a degree apart; no normal matches only no normal.
template <bool A>
OBJ_HOT bool ObjGroup<A>::sameNormal(int32_t a, int32_t b) const {
    if (a == b) return true;
    if (a < 0 || b < 0) return false;
    const float* n = &unitNormals[static_cast<size_t>(a) * 3];
    const float* m = &unitNormals[static_cast<size_t>(b) * 3];
    return n[0] * m[0] + n[1] * m[1] + n[2] * m[2] >= kWeldCosine;
}

// The vertex of a corner where normals are in use: the position's own vertex, or the copy of it with
// the corner's texture coordinate and normal, made at the first corner that needs it.
template <bool A>
OBJ_HOT int32_t ObjGroup<A>::authoredVertex(int32_t vertex, int32_t texCoord, int32_t normal) {
    auto attributesOf = [this](int32_t v) -> Attributes& {
        return v < own ? ownAttributes[static_cast<size_t>(v)] : extraAttributes[static_cast<size_t>(v - own)];
    };
    int32_t current = vertex;
    for (;;) {
        Attributes& given = attributesOf(current);
        if (given.texCoord == kNotGiven) {
            given.texCoord = texCoord;
            given.normal = normal;
            return current;
        }
        if (matchesTexCoord(given.texCoord, texCoord) && sameNormal(given.normal, normal)) return current;
        if (given.next == kNoCopy) break;
        current = given.next;
    }
    const int32_t position =
        vertex < own ? static_cast<int32_t>(groupStart + vertex) : extras[static_cast<size_t>(vertex - own)].position;
    if (own + static_cast<int64_t>(extras.size()) >= INT32_MAX) throw std::bad_alloc();
    const int32_t copy = static_cast<int32_t>(own + static_cast<int64_t>(extras.size()));
    extras.push_back({position, texCoord});
    extraAttributes.push_back({texCoord, normal, kNoCopy});
    attributesOf(current).next = copy;
    return copy;
}

template <bool A>
void ObjGroup<A>::face(std::string_view rest) {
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
            if constexpr (A)
                corners[cornerCount].normal = static_cast<int32_t>(
                    resolveNumber(normalNumberOf(std::string_view(item, static_cast<size_t>(p - item))), normalCount));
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
template <bool A>
OBJ_HOT void ObjGroup<A>::addFan(Corner* fan, size_t cornerCount, bool anyBorrowed) {
    if (!facesStarted) startFaces();
    if (anyBorrowed) {
        for (size_t i = 0; i < cornerCount; ++i)
            if (fan[i].position < 0)
                fan[i].position = borrowedVertex(static_cast<int32_t>(fan[i].position + groupStart));
    }
    const int64_t triangles = static_cast<int64_t>(cornerCount) - 2;
    if (faceCount + triangles > faceCapacity) return;  // never: the counting pass saw every corner
    if constexpr (A) {
        // Each corner once: a fan's shared corners share their vertex.
        if (normalsInUse) {
            for (size_t i = 0; i < cornerCount; ++i)
                fan[i].position = authoredVertex(fan[i].position, fan[i].texCoord, fan[i].normal);
        } else if (textured) {
            for (size_t i = 0; i < cornerCount; ++i) fan[i].position = cornerVertex(fan[i].position, fan[i].texCoord);
        }
        for (size_t k = 1; k + 1 < cornerCount; ++k) {
            MeshFace& f = faces[static_cast<size_t>(faceCount++)];
            f.index[0] = fan[0].position;
            f.index[1] = fan[k].position;
            f.index[2] = fan[k + 1].position;
            f.normal[0] = f.normal[1] = f.normal[2] = 0.0f;
        }
        return;
    }
    for (size_t k = 1; k + 1 < cornerCount; ++k) {
        MeshFace& f = faces[static_cast<size_t>(faceCount++)];
        f.index[0] = cornerVertex(fan[0].position, fan[0].texCoord);
        f.index[1] = cornerVertex(fan[k].position, fan[k].texCoord);
        f.index[2] = cornerVertex(fan[k + 1].position, fan[k + 1].texCoord);
        f.normal[0] = f.normal[1] = f.normal[2] = 0.0f;
    }
}

namespace {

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
        const char* next = objvalues::plainValues(rest, readable, read, N);
        if (!next) return next;
        float* target = &values[static_cast<size_t>(count++) * N];
        for (int i = 0; i < N; ++i) target[i] = read[i];
        return next;
    });
}

}  // namespace

template <bool A>
const char* ObjGroup<A>::plainPosition(const char* p) {
    if constexpr (!A) {
        return readValueLines<3>(p, readable, "v ", positions.get(), positionCount, counts.positions);
    } else {
        return objtext::readPlainRun(p, readable, "v ", [this](const char* rest) -> const char* {
            if (positionCount == counts.positions) return nullptr;
            float read[3];
            const char* tail = nullptr;
            const char* next = objvalues::plainValues(rest, readable, read, 3, &tail);
            if (!next) return next;
            const int64_t index = positionCount++;
            float* target = &positions[static_cast<size_t>(index) * 3];
            for (int i = 0; i < 3; ++i) target[i] = read[i];
            // More than the position on the line: perhaps a colour.
            if (tail != readable && !objtext::isLineEnd(*tail)) {
                const char* tailEnd = tail;
                while (tailEnd != readable && !objtext::isLineEnd(*tailEnd)) ++tailEnd;
                storeColour(index, std::string_view(tail, static_cast<size_t>(tailEnd - tail)));
            }
            return next;
        });
    }
}

template <bool A>
const char* ObjGroup<A>::plainNormal(const char* p) {
    int64_t lines = 0;
    const char* next = objtext::runEnd(p, readable, "vn ", lines);
    normalCount = std::min(normalCount + lines, counts.normals);
    return next;
}

// Plain numbers are never NaN.
template <bool A>
const char* ObjGroup<A>::plainTexCoord(const char* p) {
    const char* next = readValueLines<2>(p, readable, "vt ", texCoords.get(), texCoordCount, counts.texCoords);
    if (next) textured = true;
    return next;
}

// Three or four plain corners ("p", "p/t", "p/", "p//n", "p/t/n"), blanks apart, each maybe with more
// after its numbers that the general reading passes over too, all of them naming entries: nearly
// every face line.
template <bool A>
const char* ObjGroup<A>::plainFace(const char* p) {
    return objtext::readPlainRun(p, readable, "f ", [this](const char* rest) { return plainFaceLine(rest); });
}

template <bool A>
OBJ_HOT const char* ObjGroup<A>::plainFaceLine(const char* p) {
    constexpr size_t kMostCorners = 4;
    // Per corner at most: two numbers of seven digits and a slash, then up to kMostAfter bytes (a
    // normal number) and kMostBlanks blanks; where normals are read, three numbers and two slashes,
    // and sixteen more bytes loaded at the normal. A line starting this far from the end of the text
    // is read with no test of it, sixteen bytes loaded at each corner.
    constexpr int kMostAfter = 15;
    constexpr int kMostBlanks = 8;
    constexpr long kLineReach = kMostCorners * ((A ? 23 : 15) + kMostAfter + kMostBlanks) + (A ? 24 : 8);
    if (readable - p < kLineReach) return nullptr;
    // Read once a line: the compiler would load them again at every corner.
    const bool pairs = textured;
    const int64_t positionsRead = positionCount;
    const int64_t texCoordsRead = texCoordCount;
    [[maybe_unused]] const int64_t normalsRead = normalCount;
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
        int after = 0;
        if constexpr (A) {
            // The normal number after the second slash ("p/t/n", "p//n"); a texture number read
            // before any "vt" line is passed over, as the design's reading does.
            int64_t normalIndex = kNoNormal;
            const char* q = numberEnd;
            if (*q == '/' && uv == kZeroTexCoord) {
                ++q;
                for (int k = 0; k < 7 && plainnumber::isDigit(*q); ++k) ++q;
                if (plainnumber::isDigit(*q)) return nullptr;
            }
            if (*q == '/') {
                const int normalDigits = __builtin_ctz(digitblock::nonDigits16(q + 1));
                if (normalDigits == 0 || normalDigits > 7 ||
                    !plainIndex(digitblock::value(digitblock::load(q + 1), normalDigits), normalsRead, normalIndex))
                    return nullptr;
                q += 1 + normalDigits;
            }
            fan[count - 1].normal = static_cast<int32_t>(normalIndex);
            p = q;
        } else {
            // A normal number's digits after a slash, as far as the sixteen bytes show them.
            if (*numberEnd == '/') after = 1 + __builtin_ctz(others >> (numberEnd + 1 - p));
            p = numberEnd + after;
        }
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
    mesh->fileNormals = fileNormals;
    mesh->fileColours = fileColours;
    mesh->faceCount = mesh->faces ? faceCount : 0;
    mesh->buildEdgeTable();
}

template <bool A>
void ObjGroup<A>::buildVertices(ObjMeshParts& mesh) const {
    const int64_t count = own + static_cast<int64_t>(extras.size());
    mesh.vertices = allocate<MeshVertex>(count);
    mesh.vertexCount = static_cast<int32_t>(count);
    if constexpr (A) {
        buildAuthoredVertices(mesh);
        return;
    }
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

// The vertices with the normals and colours of the file too. A vertex no corner uses (its texture
// coordinate never given) does not count against the mesh's file normals.
template <bool A>
void ObjGroup<A>::buildAuthoredVertices(ObjMeshParts& mesh) const {
    bool normalMissing = !normalsInUse;
    bool anyUsed = false;
    bool anyColour = false;
    const float none[3] = {0.0f, 0.0f, 0.0f};
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    auto fill = [&](MeshVertex& vertex, int64_t position, int32_t texCoord, int32_t normal) {
        const float* p = &positions[static_cast<size_t>(position) * 3];
        const float* uv = texCoord >= 0 ? &texCoords[static_cast<size_t>(texCoord) * 2] : none;
        const float* n = normal >= 0 ? &normals[static_cast<size_t>(normal) * 3] : none;
        const bool used = texCoord != kNotGiven;
        anyUsed |= used;
        normalMissing |= used & (normal < 0);
        const float* rgba = white;
        if (colours && colours[static_cast<size_t>(position) * 4] >= 0.0f) {
            rgba = &colours[static_cast<size_t>(position) * 4];
            anyColour = true;
        }
        vertex = MeshVertex{
            {p[0], p[1], p[2], 1.0f}, {n[0], n[1], n[2]}, {}, {}, {uv[0], uv[1]}, {rgba[0], rgba[1], rgba[2], rgba[3]}};
    };
    for (int64_t i = 0; i < own; ++i) {
        const size_t at = static_cast<size_t>(i);
        if (ownAttributes)
            fill(mesh.vertices[at], groupStart + i, ownAttributes[at].texCoord, ownAttributes[at].normal);
        else
            fill(mesh.vertices[at], groupStart + i, ownTexCoords ? ownTexCoords[at] : kNotGiven, kNoNormal);
    }
    for (size_t i = 0; i < extras.size(); ++i)
        fill(mesh.vertices[static_cast<size_t>(own) + i], extras[i].position, extras[i].texCoord,
             i < extraAttributes.size() ? extraAttributes[i].normal : kNoNormal);
    mesh.fileNormals = anyUsed && !normalMissing;
    mesh.fileColours = anyColour;
}

template <bool A>
void ObjGroup<A>::endMesh(bool midText) {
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
    ownAttributes = PageArray<Attributes>();
    extras.clear();
    extraAttributes.clear();
    borrowed.clear();
    normalsInUse = false;
}

template class ObjGroup<false>;
template class ObjGroup<true>;
