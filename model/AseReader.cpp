// ASE: one keyword per line, recognised wherever it stands (blocks and braces are not tracked).
// Lines end at CR, LF or CR LF. The keyword table says what each keyword reads and when it fails the
// load; all other keywords are ignored.
#include "model/AseReader.h"

#include "model/AseObject.h"
#include "model/NumberScan.h"
#include "model/ReadBudget.h"
#include "model/TextLines.h"
#include "model/TextOperations.h"
#include "texture/DataBuffer.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace {

struct AseLoad {
    explicit AseLoad(int64_t fileBytes) : budget(fileBytes) {}

    AseMaterialTable materials;
    int32_t currentMaterial = 0;
    AseObject object;
    ModelNode* root = nullptr;
    // Every element of a count takes at least a byte (in truth a whole line) of the file.
    ReadBudget budget;

    TextureMap& bitmap() { return materials[currentMaterial].maps[0]; }
    size_t count(std::string_view argument) { return static_cast<size_t>(budget.take(textToInt(argument), 1)); }
};

using Keyword = bool (*)(AseLoad&, std::string_view);

std::string text(std::string_view argument) { return unquote(tabsToSpaces(std::string(argument))); }
float real(std::string_view argument) { return static_cast<float>(textToDouble(argument)); }

bool readTriple(std::string_view argument, float (&values)[3]) {
    void* outputs[] = {&values[0], &values[1], &values[2]};
    return scanNumbers(argument, "%f %f %f", outputs) >= 3;
}

// "%d %f %f %f": an index into array and three values; false when a field is missing or the
// index lies outside.
template <typename T>
T* indexedTriple(std::string_view argument, std::vector<T>& array, float (&values)[3]) {
    int index = 0;
    void* outputs[] = {&index, &values[0], &values[1], &values[2]};
    if (scanNumbers(argument, "%d %f %f %f", outputs) < 4) return nullptr;
    if (index < 0 || static_cast<size_t>(index) >= array.size()) return nullptr;
    return &array[static_cast<size_t>(index)];
}

bool meshVertex(AseLoad& load, std::string_view argument) {
    float v[3];
    MeshVertex* vertex = indexedTriple(argument, load.object.vertices, v);
    if (!vertex) return false;
    vertex->position[0] = v[0];
    vertex->position[1] = v[1];
    vertex->position[2] = v[2];
    vertex->position[3] = 1.0f;
    return true;
}

bool meshVertexNormal(AseLoad& load, std::string_view argument) {
    float v[3];
    MeshVertex* vertex = indexedTriple(argument, load.object.vertices, v);
    if (!vertex) return false;
    for (int axis = 0; axis < 3; ++axis) vertex->normal[axis] = v[axis];
    return true;
}

bool meshFaceNormal(AseLoad& load, std::string_view argument) {
    float v[3];
    MeshFace* face = indexedTriple(argument, load.object.faces, v);
    if (!face) return false;
    for (int axis = 0; axis < 3; ++axis) face->normal[axis] = v[axis];
    return true;
}

bool meshTexVertex(AseLoad& load, std::string_view argument) {
    float v[3];
    AseTexVertex* texVertex = indexedTriple(argument, load.object.texVertices, v);
    if (!texVertex) return false;
    *texVertex = AseTexVertex{v[0], v[1]};
    return true;
}

// Four integers: an index into faces and three corner indices.
bool readIndexedFace(std::string_view argument, const char* format, std::vector<MeshFace>& faces) {
    int index = 0, a = 0, b = 0, c = 0;
    void* outputs[] = {&index, &a, &b, &c};
    if (scanNumbers(argument, format, outputs) < 4) return false;
    if (index < 0 || static_cast<size_t>(index) >= faces.size()) return false;
    MeshFace& face = faces[static_cast<size_t>(index)];
    face.index[0] = a;
    face.index[1] = b;
    face.index[2] = c;
    return true;
}

bool meshFace(AseLoad& load, std::string_view argument) {
    return readIndexedFace(argument, "%d: A: %d B: %d C: %d", load.object.faces);
}

bool meshTexFace(AseLoad& load, std::string_view argument) {
    return readIndexedFace(argument, "%d %d %d %d", load.object.texFaces);
}

bool geomObject(AseLoad& load, std::string_view) {
    AseObject& object = load.object;
    if (object.vertices.empty() || object.faces.empty()) return true;
    closeAseObject(*load.root, object, load.materials);
    object.reset();
    return true;
}

// The keywords that store one value and never fail.
bool material(AseLoad& l, std::string_view a) {
    l.currentMaterial = textToInt(a);
    return true;
}
bool bitmap(AseLoad& l, std::string_view a) {
    l.bitmap().fileName = text(a);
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
bool position(AseLoad& l, std::string_view a) { return readTriple(a, l.object.position); }
bool rotationAxis(AseLoad& l, std::string_view a) { return readTriple(a, l.object.rotationAxis); }
bool scale(AseLoad& l, std::string_view a) { return readTriple(a, l.object.scale); }
template <int Row>
bool tmRow(AseLoad& l, std::string_view a) {
    return readTriple(a, l.object.rotationRows[Row]);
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
    AseLoad load(buffer.length);
    load.root = new ModelNode;
    bool success = true;
    std::string_view line;
    while (success && readTextLine(buffer, line)) {
        line = trimView(line);
        if (line.empty()) continue;
        SplitView split = splitFirstView(line);
        auto keyword = keywords().find(split.token);
        if (keyword != keywords().end()) success = keyword->second(load, split.rest);
    }
    closeAseObject(*load.root, load.object, load.materials);
    if (success) return load.root;
    delete load.root;
    return nullptr;
}
