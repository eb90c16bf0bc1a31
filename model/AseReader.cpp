// ASE: one keyword per line, recognised wherever it stands (blocks and braces are not tracked).
// Lines end at CR, LF or CR LF. The keyword table says what each keyword reads and when it fails the
// load; all other keywords are ignored. Before anything of the result is made, a pass over the count
// keywords predicts its size against the model memory limit.
#include "model/AseReader.h"

#include "model/AseObject.h"
#include "model/MemoryPrediction.h"
#include "model/Mesh.h"
#include "model/ModelFile.h"
#include "model/ModelMemoryLimit.h"
#include "model/NumberScan.h"
#include "model/ReadBudget.h"
#include "model/TextLines.h"
#include "model/TextOperations.h"
#include "platform/PathRules.h"
#include "texture/DataBuffer.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

// Every element of a count takes at least a byte (in truth a whole line) of the file.
constexpr int32_t kBytesPerCounted = 1;

struct AseLoad {
    AseLoad(DataBuffer& buffer, const MemoryPrediction& prediction)
        : buffer(buffer), budget(buffer.length), prediction(prediction) {}

    DataBuffer& buffer;
    AseMaterialTable materials;
    int32_t currentMaterial = 0;
    AseObject object;
    std::unique_ptr<ModelNode> root = std::make_unique<ModelNode>();
    ReadBudget budget;
    MemoryPrediction prediction;
    std::string failure;  // why the last keyword failed, after its name

    TextureMap& bitmap() { return materials[currentMaterial].maps[Material::kBitmapSlot]; }
    size_t count(std::string_view argument) {
        return static_cast<size_t>(budget.take(textToInt(argument), kBytesPerCounted));
    }
    bool fail(std::string why) {
        failure = std::move(why);
        return false;
    }
};

using Keyword = bool (*)(AseLoad&, std::string_view);

// What each element of a count costs: its array while the object is collected and its share of the
// merged mesh (the merged vertex, the mesh's copy, faces with their edges).
struct CountCost {
    std::string_view keyword;
    uint64_t bytesEach;
};
const CountCost kCountCosts[] = {
    {"*MESH_NUMVERTEX", sizeof(MeshVertex)},
    {"*MESH_NUMFACES", 2 * sizeof(MeshFace) + sizeof(uint32_t)},
    {"*MESH_NUMTVERTEX", sizeof(AseTexVertex) + sizeof(int32_t) + sizeof(MeshVertex) + Mesh::kBytesPerVertex},
    {"*MESH_NUMTVFACES", sizeof(MeshFace) + Mesh::kBytesPerFace},
};

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// The count keywords of the whole text, taken from a budget as the load takes them. A count keyword
// acts only as the first word of its line, so the pass looks for the common prefix and keeps the
// places that only blanks separate from a line end, which is many times faster than splitting lines.
// Arrays that a later count replaces are counted too, so this is an upper bound.
MemoryPrediction predictAse(const DataBuffer& buffer) {
    const std::string_view text(reinterpret_cast<const char*>(buffer.data) + buffer.position,
                                static_cast<size_t>(buffer.remaining()));
    constexpr std::string_view kPrefix = "*MESH_NUM";
    ReadBudget budget(buffer.length);
    MemoryPrediction prediction;
    for (size_t at = text.find(kPrefix); at != std::string_view::npos; at = text.find(kPrefix, at + 1)) {
        size_t lineStart = at;
        while (lineStart > 0 && isBlank(text[lineStart - 1])) --lineStart;
        if (lineStart > 0 && !isLineEnd(text[lineStart - 1])) continue;
        size_t lineEnd = at;
        while (lineEnd < text.size() && !isLineEnd(text[lineEnd])) ++lineEnd;
        SplitView split = splitFirstView(trimView(text.substr(at, lineEnd - at)));
        for (const CountCost& cost : kCountCosts)
            if (split.token == cost.keyword)
                prediction.add(static_cast<uint64_t>(budget.take(textToInt(split.rest), kBytesPerCounted)),
                               cost.bytesEach);
    }
    return prediction;
}

std::string text(std::string_view argument) { return unquote(tabsToSpaces(std::string(argument))); }
float real(std::string_view argument) { return static_cast<float>(textToDouble(argument)); }

bool fewerNumbers(AseLoad& load, int wanted) {
    return load.fail("with fewer than " + std::to_string(wanted) + " numbers");
}

bool indexOutside(AseLoad& load, int index, size_t size) {
    return load.fail("index " + std::to_string(index) + " outside a list of " + std::to_string(size));
}

bool readTriple(AseLoad& load, std::string_view argument, float (&values)[3]) {
    void* outputs[] = {&values[0], &values[1], &values[2]};
    return scanNumbers(argument, "%f %f %f", outputs) >= 3 || fewerNumbers(load, 3);
}

// "%d %f %f %f": an index into array and three values; null when a field is missing or the index
// lies outside.
template <typename T>
T* indexedTriple(AseLoad& load, std::string_view argument, std::vector<T>& array, float (&values)[3]) {
    int index = 0;
    void* outputs[] = {&index, &values[0], &values[1], &values[2]};
    if (scanNumbers(argument, "%d %f %f %f", outputs) < 4) return fewerNumbers(load, 4), nullptr;
    if (index < 0 || static_cast<size_t>(index) >= array.size())
        return indexOutside(load, index, array.size()), nullptr;
    return &array[static_cast<size_t>(index)];
}

bool meshVertex(AseLoad& load, std::string_view argument) {
    float v[3];
    MeshVertex* vertex = indexedTriple(load, argument, load.object.vertices, v);
    if (!vertex) return false;
    vertex->position[0] = v[0];
    vertex->position[1] = v[1];
    vertex->position[2] = v[2];
    vertex->position[3] = 1.0f;
    return true;
}

bool meshVertexNormal(AseLoad& load, std::string_view argument) {
    float v[3];
    MeshVertex* vertex = indexedTriple(load, argument, load.object.vertices, v);
    if (!vertex) return false;
    for (int axis = 0; axis < 3; ++axis) vertex->normal[axis] = v[axis];
    return true;
}

bool meshFaceNormal(AseLoad& load, std::string_view argument) {
    float v[3];
    MeshFace* face = indexedTriple(load, argument, load.object.faces, v);
    if (!face) return false;
    for (int axis = 0; axis < 3; ++axis) face->normal[axis] = v[axis];
    return true;
}

bool meshTexVertex(AseLoad& load, std::string_view argument) {
    float v[3];
    AseTexVertex* texVertex = indexedTriple(load, argument, load.object.texVertices, v);
    if (!texVertex) return false;
    *texVertex = AseTexVertex{v[0], v[1]};
    return true;
}

// Four integers: an index into faces and three corner indices.
bool readIndexedFace(AseLoad& load, std::string_view argument, const char* format, std::vector<MeshFace>& faces) {
    int index = 0, a = 0, b = 0, c = 0;
    void* outputs[] = {&index, &a, &b, &c};
    if (scanNumbers(argument, format, outputs) < 4) return fewerNumbers(load, 4);
    if (index < 0 || static_cast<size_t>(index) >= faces.size()) return indexOutside(load, index, faces.size());
    MeshFace& face = faces[static_cast<size_t>(index)];
    face.index[0] = a;
    face.index[1] = b;
    face.index[2] = c;
    return true;
}

bool meshFace(AseLoad& load, std::string_view argument) {
    return readIndexedFace(load, argument, "%d: A: %d B: %d C: %d", load.object.faces);
}

bool meshTexFace(AseLoad& load, std::string_view argument) {
    return readIndexedFace(load, argument, "%d %d %d %d", load.object.texFaces);
}

bool geomObject(AseLoad& load, std::string_view) {
    AseObject& object = load.object;
    if (object.vertices.empty() || object.faces.empty()) return true;
    if (!closeAseObject(*load.root, object, load.materials, load.prediction, load.buffer)) {
        load.buffer.refuse(kModelTooLargeReason);  // recorded first, so it stays the load's reason
        return load.fail("");
    }
    object.reset();
    return true;
}

// The keywords that store one value and never fail.
bool material(AseLoad& l, std::string_view a) {
    l.currentMaterial = textToInt(a);
    return true;
}
bool bitmap(AseLoad& l, std::string_view a) {
    l.bitmap().fileName = platform::joinPath(std::string(), text(a));
    return true;
}
bool uOffset(AseLoad& l, std::string_view a) {
    l.bitmap().offset[0] = real(a);
    return true;
}
bool vOffset(AseLoad& l, std::string_view a) {
    l.bitmap().offset[1] = real(a);
    return true;
}
bool uTiling(AseLoad& l, std::string_view a) {
    l.bitmap().tiling[0] = real(a);
    return true;
}
bool vTiling(AseLoad& l, std::string_view a) {
    l.bitmap().tiling[1] = real(a);
    return true;
}
bool nodeName(AseLoad& l, std::string_view a) {
    l.object.name = text(a);
    return true;
}
bool rotationAngle(AseLoad& l, std::string_view a) {
    l.object.rotationAngle = real(a);
    return true;
}
bool materialRef(AseLoad& l, std::string_view a) {
    l.object.materialRef = textToInt(a);
    return true;
}

// The count keywords: a fresh array, every field zero.
bool vertexCount(AseLoad& l, std::string_view a) {
    l.object.vertices.assign(l.count(a), MeshVertex{});
    return true;
}
bool faceCount(AseLoad& l, std::string_view a) {
    l.object.faces.assign(l.count(a), MeshFace{});
    return true;
}
bool texVertexCount(AseLoad& l, std::string_view a) {
    l.object.texVertices.assign(l.count(a), AseTexVertex{0.0f, 0.0f});
    return true;
}
bool texFaceCount(AseLoad& l, std::string_view a) {
    l.object.texFaces.assign(l.count(a), MeshFace{});
    return true;
}

// The "%f %f %f" keywords.
bool position(AseLoad& l, std::string_view a) { return readTriple(l, a, l.object.position); }
bool rotationAxis(AseLoad& l, std::string_view a) { return readTriple(l, a, l.object.rotationAxis); }
bool scale(AseLoad& l, std::string_view a) { return readTriple(l, a, l.object.scale); }
template <int Row>
bool tmRow(AseLoad& l, std::string_view a) {
    return readTriple(l, a, l.object.rotationRows[Row]);
}

const std::unordered_map<std::string_view, Keyword>& keywords() {
    static const std::unordered_map<std::string_view, Keyword> table = {
        {"*MATERIAL", material},
        {"*BITMAP", bitmap},
        {"*UVW_U_OFFSET", uOffset},
        {"*UVW_V_OFFSET", vOffset},
        {"*UVW_U_TILING", uTiling},
        {"*UVW_V_TILING", vTiling},
        {"*GEOMOBJECT", geomObject},
        {"*NODE_NAME", nodeName},
        {"*MESH_NUMVERTEX", vertexCount},
        {"*MESH_NUMFACES", faceCount},
        {"*MESH_VERTEX", meshVertex},
        {"*MESH_VERTEXNORMAL", meshVertexNormal},
        {"*MESH_FACE", meshFace},
        {"*MESH_FACENORMAL", meshFaceNormal},
        {"*MESH_NUMTVERTEX", texVertexCount},
        {"*MESH_TVERT", meshTexVertex},
        {"*MESH_NUMTVFACES", texFaceCount},
        {"*MESH_TFACE", meshTexFace},
        {"*TM_POS", position},
        {"*TM_ROTAXIS", rotationAxis},
        {"*TM_ROTANGLE", rotationAngle},
        {"*TM_SCALE", scale},
        {"*TM_ROW0", tmRow<0>},
        {"*TM_ROW1", tmRow<1>},
        {"*TM_ROW2", tmRow<2>},
        {"*MATERIAL_REF", materialRef},
    };
    return table;
}

}  // namespace

Model* loadAse(DataBuffer& buffer) {
    const MemoryPrediction prediction = predictAse(buffer);
    if (!prediction.withinLimit()) {
        buffer.refuse(kModelTooLargeReason);
        return nullptr;
    }
    // Built locally and handed over whole: memory that runs out on the way frees what was made.
    AseLoad load(buffer, prediction);
    bool success = true;
    int64_t lineNumber = 0;
    std::string_view line;
    while (success && readTextLine(buffer, line)) {
        ++lineNumber;
        line = trimView(line);
        if (line.empty()) continue;
        SplitView split = splitFirstView(line);
        auto keyword = keywords().find(split.token);
        if (keyword == keywords().end()) continue;
        success = keyword->second(load, split.rest);
        if (!success)
            buffer.refuse("ASE line " + std::to_string(lineNumber) + ": " + std::string(split.token) + " " +
                          load.failure);
    }
    if (!success) return nullptr;
    if (!closeAseObject(*load.root, load.object, load.materials, load.prediction, buffer)) {
        buffer.refuse(kModelTooLargeReason);
        return nullptr;
    }
    if (!hasFaces(*load.root)) buffer.refuse("ASE without faces to draw");
    return load.root.release();
}
