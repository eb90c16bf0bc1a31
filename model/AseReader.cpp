// ASE: one keyword per line, recognised wherever it stands (blocks are tracked only as far as to tell
// the lines of a material's "*MAP_DIFFUSE { ... }" block).
// Lines end at CR, LF or CR LF. The keyword table says what each keyword reads and when it fails the
// load; all other keywords are ignored. Before anything of the result is made, a pass over the count,
// object and material keywords predicts its size against the model memory limit.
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

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace {

// Every element of a count takes at least a byte (in truth a whole line) of the file.
constexpr int32_t kBytesPerCounted = 1;

// The Phong exponent of a shine of 1.
constexpr float kMostShininess = 128.0f;

// The image of a diffuse map, looked for beside the file: a relative name from its folder, an absolute
// one (mostly a path on the author's machine, "C:\maps\brick.jpg") by its last part. Empty for a
// name that ends in a separator.
std::string diffuseImagePath(const std::string& directory, const std::string& name) {
    const bool absolute = !name.empty() && (name[0] == '/' || name[0] == '\\' || (name.size() > 1 && name[1] == ':'));
    if (!absolute) return platform::joinPath(directory, name);
    const std::string last = name.substr(name.find_last_of("/\\:") + 1);
    return last.empty() ? std::string() : platform::joinPath(directory, last);
}

// What a material's diffuse colour and its diffuse map make of its colour, which multiplies the map:
// a map at its full amount shows as it is.
struct AseDiffuse {
    float rgb[3] = {1.0f, 1.0f, 1.0f};
    bool given = false;
    float mapAmount = 1.0f;
};

struct AseLoad {
    AseLoad(DataBuffer& buffer, const MemoryPrediction& prediction)
        : buffer(buffer), budget(buffer.length), prediction(prediction), directory(platform::directoryOf(buffer.path)) {}

    DataBuffer& buffer;
    AseMaterialTable materials;
    int32_t currentMaterial = 0;
    AseObject object;
    std::unique_ptr<ModelNode> root = std::make_unique<ModelNode>();
    ReadBudget budget;
    MemoryPrediction prediction;
    std::string failure;    // why the last keyword failed, after its name
    std::string directory;  // the file's, which a diffuse map's image is found in
    // Blocks are followed only as far as the diffuse map's needs: the depth of braces, and the depth
    // inside which the current "*MAP_DIFFUSE { ... }" block's lines stand (0 outside one).
    int depth = 0;
    int diffuseMapDepth = 0;
    std::map<int32_t, AseDiffuse> diffuse;

    Material& current() { return materials[currentMaterial]; }
    TextureMap& bitmap() { return current().maps[Material::kBitmapSlot]; }
    bool inDiffuseMap() const { return diffuseMapDepth > 0 && depth >= diffuseMapDepth; }
    // The map the model object draws, beside slot 0, inside a diffuse map's block.
    TextureMap* diffuseMap() { return inDiffuseMap() ? &current().maps[Material::kDiffuseSlot] : nullptr; }
    void updateColour() {
        const AseDiffuse& d = diffuse[currentMaterial];
        if (!d.given) return;
        Material& material = current();
        const float keep = material.maps[Material::kDiffuseSlot].fileName.empty() ? 1.0f : 1.0f - d.mapAmount;
        for (int i = 0; i < 3; ++i) material.colour[i] = d.rgb[i] * keep + (1.0f - keep);
    }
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
    {"*MESH_NUMFACES", 2 * sizeof(MeshFace) + sizeof(uint32_t) + sizeof(AseCornerNormals)},
    {"*MESH_NUMTVERTEX", sizeof(AseTexVertex) + sizeof(int32_t) + sizeof(MeshVertex) + Mesh::kBytesPerVertex},
    {"*MESH_NUMTVFACES", sizeof(MeshFace) + Mesh::kBytesPerFace},
};

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// A material's diffuse colour as the load keeps it, in a map entry of its own.
constexpr uint64_t kDiffuseEntryBytes = 32 + sizeof(std::pair<const int32_t, AseDiffuse>) + 16;

// What the load will make, followed through the keywords that size it, in file order as the load
// meets them: the count arrays, taken from a budget as the load takes them; each object it closes (a
// node with a mesh, the object's name in both and a copy of its material); the materials it keeps by
// number with their diffuse colours, and the file names of their maps. Arrays that a later count
// replaces, names that a later bitmap replaces and every material a "*MATERIAL" line numbers are
// counted too, so this is an upper bound.
class AsePrediction {
public:
    AsePrediction(int64_t fileBytes, size_t directoryLength) : budget(fileBytes), directoryLength(directoryLength) {
        keep(0);  // the one material keywords before any "*MATERIAL" line set
    }

    void keyword(std::string_view token, std::string_view rest);
    // The load closes its last object at the end of the text, whatever the object holds.
    const MemoryPrediction& finish() {
        closeObject();
        return prediction;
    }
    bool withinLimit() const { return prediction.withinLimit(); }

private:
    // The heap bytes of the file names that material number holds so far; a number met first is counted
    // as a material.
    uint64_t& keep(int32_t number) {
        auto entry = materialTexts.emplace(number, 0);
        if (entry.second) {
            prediction.addNumberedMaterials(1);
            prediction.add(1, kDiffuseEntryBytes);
        }
        return entry.first->second;
    }
    void closeObject() {
        prediction.addMeshes(1);
        prediction.addText(nameLength);
        prediction.addText(nameLength);
        prediction.add(keep(materialRef), 1);
        vertices = faces = 0;
        nameLength = 0;
        materialRef = -1;
    }

    ReadBudget budget;
    size_t directoryLength;
    MemoryPrediction prediction;
    std::map<int32_t, uint64_t> materialTexts;
    int32_t currentMaterial = 0;
    // The open object's: its array sizes, its name's length at most, the material it names.
    int32_t vertices = 0;
    int32_t faces = 0;
    size_t nameLength = 0;
    int32_t materialRef = -1;
};

void AsePrediction::keyword(std::string_view token, std::string_view rest) {
    if (token == "*GEOMOBJECT") {
        if (vertices > 0 && faces > 0) closeObject();
    } else if (token == "*NODE_NAME") {
        nameLength = rest.size();
    } else if (token == "*MATERIAL_REF") {
        materialRef = textToInt(rest);
    } else if (token == "*MATERIAL") {
        currentMaterial = textToInt(rest);
        keep(currentMaterial);
    } else if (token == "*BITMAP") {
        // Slot 0's name and, in a diffuse map's block, slot 4's path beside the file.
        const uint64_t bytes =
            MemoryPrediction::textBytes(rest.size()) + MemoryPrediction::textBytes(directoryLength + 1 + rest.size());
        keep(currentMaterial) += bytes;
        prediction.add(bytes, 1);
    }
    for (const CountCost& cost : kCountCosts) {
        if (token != cost.keyword) continue;
        const int32_t count = budget.take(textToInt(rest), kBytesPerCounted);
        prediction.add(static_cast<uint64_t>(count), cost.bytesEach);
        if (token == "*MESH_NUMVERTEX") vertices = count;
        if (token == "*MESH_NUMFACES") faces = count;
    }
}

// The keywords the prediction follows, by their first characters. The other "*MESH_" keywords (the
// vertex and face lines, most of any large file) are passed over after one comparison.
bool startsPredictedKeyword(std::string_view text, size_t at) {
    const std::string_view from = text.substr(at);
    if (from.substr(0, 6) == "*MESH_") return from.substr(0, 9) == "*MESH_NUM";
    return from.substr(0, 11) == "*GEOMOBJECT" || from.substr(0, 9) == "*MATERIAL" || from.substr(0, 7) == "*BITMAP" ||
           from.substr(0, 10) == "*NODE_NAME";
}

// A keyword acts only as the first word of its line, so the pass looks for the prefixes of the ones
// it follows and keeps the places that only blanks separate from a line end, which is many times
// faster than splitting lines. It stops once the prediction lies above the limit.
MemoryPrediction predictAse(const DataBuffer& buffer) {
    const std::string_view text(reinterpret_cast<const char*>(buffer.data) + buffer.position,
                                static_cast<size_t>(buffer.remaining()));
    AsePrediction prediction(buffer.length, platform::directoryOf(buffer.path).size());
    for (size_t at = text.find('*'); at != std::string_view::npos && prediction.withinLimit();
         at = text.find('*', at + 1)) {
        if (!startsPredictedKeyword(text, at)) continue;
        size_t lineStart = at;
        while (lineStart > 0 && isBlank(text[lineStart - 1])) --lineStart;
        if (lineStart > 0 && !isLineEnd(text[lineStart - 1])) continue;
        size_t lineEnd = at;
        while (lineEnd < text.size() && !isLineEnd(text[lineEnd])) ++lineEnd;
        SplitView split = splitFirstView(trimView(text.substr(at, lineEnd - at)));
        prediction.keyword(split.token, split.rest);
        at = lineEnd;
    }
    return prediction.finish();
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
    AseObject& object = load.object;
    MeshVertex* vertex = indexedTriple(load, argument, object.vertices, v);
    if (!vertex) return false;
    for (int axis = 0; axis < 3; ++axis) vertex->normal[axis] = v[axis];
    object.vertexNormals = true;
    // The corner normals of the face whose normal came last.
    if (object.normalFace >= 0 && static_cast<size_t>(object.normalFace) < object.faces.size()) {
        if (object.cornerNormals.size() != object.faces.size()) object.cornerNormals.assign(object.faces.size(), {});
        AseCornerNormals& corners = object.cornerNormals[static_cast<size_t>(object.normalFace)];
        if (corners.given < 3) {
            for (int axis = 0; axis < 3; ++axis) corners.normal[corners.given][axis] = v[axis];
            ++corners.given;
        }
    }
    return true;
}

bool meshFaceNormal(AseLoad& load, std::string_view argument) {
    float v[3];
    MeshFace* face = indexedTriple(load, argument, load.object.faces, v);
    if (!face) return false;
    for (int axis = 0; axis < 3; ++axis) face->normal[axis] = v[axis];
    load.object.normalFace = static_cast<int32_t>(face - load.object.faces.data());
    if (load.object.normalFace < static_cast<int32_t>(load.object.cornerNormals.size()))
        load.object.cornerNormals[static_cast<size_t>(load.object.normalFace)].given = 0;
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
    if (TextureMap* map = l.diffuseMap()) {
        map->fileName = diffuseImagePath(l.directory, text(a));
        l.updateColour();
    }
    return true;
}
// Slot 0's and, inside a diffuse map's block, slot 4's.
template <int Field, int Axis>
bool mapPlacement(AseLoad& l, std::string_view a) {
    const float value = real(a);
    TextureMap* maps[] = {&l.bitmap(), l.diffuseMap()};
    for (TextureMap* map : maps)
        if (map) (Field == 0 ? map->offset : map->tiling)[Axis] = value;
    return true;
}
bool mapAmount(AseLoad& l, std::string_view a) {
    if (!l.inDiffuseMap()) return true;
    const float amount = real(a);
    l.diffuse[l.currentMaterial].mapAmount = amount > 0.0f ? (amount < 1.0f ? amount : 1.0f) : 0.0f;
    l.updateColour();
    return true;
}
// Its brace is counted before the keyword is handled: the block's lines stand at this depth.
bool diffuseMapBlock(AseLoad& l, std::string_view) {
    l.diffuseMapDepth = l.depth;
    return true;
}

// The author's colours of the current material: a line that does not hold its numbers changes
// nothing and fails nothing, as a colour is no part of the geometry.
bool readAuthoredTriple(std::string_view argument, float (&values)[3]) {
    void* outputs[] = {&values[0], &values[1], &values[2]};
    return scanNumbers(argument, "%f %f %f", outputs) >= 3;
}
float clampedToOne(float value) { return value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f; }
template <float (Material::*Colour)[4]>
bool authoredColour(AseLoad& l, std::string_view a) {
    float rgb[3];
    if (!readAuthoredTriple(a, rgb)) return true;
    Material& material = l.current();
    for (int i = 0; i < 3; ++i) (material.*Colour)[i] = clampedToOne(rgb[i]);
    material.authored = true;
    return true;
}
bool diffuseColour(AseLoad& l, std::string_view a) {
    float rgb[3];
    if (!readAuthoredTriple(a, rgb)) return true;
    AseDiffuse& d = l.diffuse[l.currentMaterial];
    for (int i = 0; i < 3; ++i) d.rgb[i] = clampedToOne(rgb[i]);
    d.given = true;
    l.current().authored = true;
    l.updateColour();
    return true;
}
// Shine is 0 to 1 of the highest exponent.
bool shine(AseLoad& l, std::string_view a) {
    l.current().shininess = clampedToOne(real(a)) * kMostShininess;
    l.current().authored = true;
    return true;
}
bool transparency(AseLoad& l, std::string_view a) {
    l.current().opacity = 1.0f - clampedToOne(real(a));
    l.current().authored = true;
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
    l.object.cornerNormals.clear();
    l.object.normalFace = -1;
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
        {"*UVW_U_OFFSET", mapPlacement<0, 0>},
        {"*UVW_V_OFFSET", mapPlacement<0, 1>},
        {"*UVW_U_TILING", mapPlacement<1, 0>},
        {"*UVW_V_TILING", mapPlacement<1, 1>},
        {"*MAP_DIFFUSE", diffuseMapBlock},
        {"*MAP_AMOUNT", mapAmount},
        {"*MATERIAL_AMBIENT", authoredColour<&Material::ambient>},
        {"*MATERIAL_DIFFUSE", diffuseColour},
        {"*MATERIAL_SPECULAR", authoredColour<&Material::specular>},
        {"*MATERIAL_SHINE", shine},
        {"*MATERIAL_TRANSPARENCY", transparency},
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
        // Writers put a block's opening brace at the end of its line and its closing one on a line of
        // its own.
        if (line.front() == '}') {
            --load.depth;
            if (load.depth < load.diffuseMapDepth) load.diffuseMapDepth = 0;
        }
        if (line.back() == '{') ++load.depth;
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
