// The model half of orvalis-inspect: loads the file with the reader its extension selects, in any case,
// taking all the author set (as the viewer's command line does) and prints the root's links in list
// order, then totals. The readers need no GL context and none is opened.
#include "tools/InspectModel.h"

#include "model/Mesh.h"
#include "model/ModelFile.h"
#include "model/ModelLink.h"
#include "model/ModelNode.h"
#include "tools/InspectRefusal.h"
#include "tools/JsonText.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Sums over the links of a model. The int counts of the meshes are added up in long long, so that
// many large meshes do not overflow the total.
struct Totals {
    size_t links = 0;
    size_t meshes = 0;
    long long vertices = 0;
    long long faces = 0;
};

// Goes through model.children once. Each link counts, with or without a mesh, and a mesh reached
// through two links is counted twice.
Totals totalsOf(const Model& model) {
    Totals totals;
    for (const ModelLink* link : model.children) {
        ++totals.links;
        const Mesh* mesh = link->child ? link->child->mesh : nullptr;
        if (!mesh) continue;
        ++totals.meshes;
        totals.vertices += mesh->vertexCount;
        totals.faces += mesh->faceCount;
    }
    return totals;
}

// Null when the link has no child or the child has no mesh; the text and JSON printers both handle
// that case.
const Mesh* meshOf(const ModelLink& link) { return link.child ? link.child->mesh : nullptr; }

// --- text ---

const char* yesOrNo(bool value) { return value ? "yes" : "no"; }

// Puts spaces between the values but none at the ends, so the caller supplies the label and the
// line break. %g gives up to six significant digits: 0.1f prints as 0.1.
void printFloats(const float* values, int count) {
    for (int i = 0; i < count; ++i) std::printf("%s%g", i ? " " : "", values[i]);
}

// Prints piece by piece as it walks the links. Most formats begin with the line break that ends
// the floats before them, so moving one piece means moving its break too.
void printText(const Model& model) {
    std::printf("kind: model\n");
    size_t index = 0;
    for (const ModelLink* link : model.children) {
        // The index advances for links without a mesh as well, so it is the link's place in
        // model.children.
        std::printf("link %zu: \"%s\"\n  translation: ", index++, link->name.c_str());
        printFloats(link->translation, 3);
        const Mesh* mesh = meshOf(*link);
        // The line break ends the translation; the rest of the loop reads through mesh and must be
        // skipped.
        if (!mesh) {
            std::printf("\n  mesh: none\n");
            continue;
        }
        std::printf("\n  mesh: \"%s\"\n    vertices: %d\n    faces: %d\n    edges: %d\n    bounds: ",
                    mesh->name.c_str(), mesh->vertexCount, mesh->faceCount, mesh->edgeCount);
        printFloats(mesh->boundsMin, 3);
        std::printf(" to ");
        printFloats(mesh->boundsMax, 3);
        const Material& material = mesh->material;
        std::printf("\n    material: \"%s\"\n    colour: ", material.name.c_str());
        printFloats(material.colour, 4);
        std::printf("\n    ambient: ");
        printFloats(material.ambient, 4);
        std::printf("\n    specular: ");
        printFloats(material.specular, 4);
        std::printf("\n    shininess: %g\n    opacity: %g\n    authored: %s\n", material.shininess, material.opacity,
                    yesOrNo(material.authored));
        std::printf("    file normals: %s\n    file colours: %s\n", yesOrNo(mesh->fileNormals),
                    yesOrNo(mesh->fileColours));
        // The slot number is printed as it is, so with slots 0 and 2 filled the lines read map 0
        // and map 2.
        for (int slot = 0; slot < Material::kMapCount; ++slot) {
            const TextureMap& map = mesh->material.maps[slot];
            if (map.fileName.empty()) continue;
            std::printf("    map %d: \"%s\" tiling ", slot, map.fileName.c_str());
            printFloats(map.tiling, 2);
            std::printf(" offset ");
            printFloats(map.offset, 2);
            std::printf("\n");
        }
    }
    Totals totals = totalsOf(model);
    std::printf("totals: %zu links, %zu meshes, %lld vertices, %lld faces\n", totals.links, totals.meshes,
                totals.vertices, totals.faces);
}

// --- JSON ---

// JSON has no NaN or infinity, so those are null.
std::string jsonNumber(float value) {
    // Tested before formatting, since snprintf would write nan or inf, which a JSON parser
    // refuses.
    if (!std::isfinite(value)) return "null";
    char number[32];
    // Nine significant digits are enough to read the same float back: 0.1f is written as
    // 0.100000001. The longest results, such as -1.17549435e-38, take 15 characters and fit the
    // buffer.
    std::snprintf(number, sizeof number, "%.9g", static_cast<double>(value));
    return number;
}

// A value that is not finite becomes null in its place, so the array always has count entries.
std::string jsonFloats(const float* values, int count) {
    std::string out = "[";
    for (int i = 0; i < count; ++i) out += (i ? ", " : "") + jsonNumber(values[i]);
    return out + "]";
}

const char* jsonBool(bool value) { return value ? "true" : "false"; }

// Builds the whole material object; the maps array is left open here and filled by the loop, and
// the final return closes both.
std::string jsonMaterial(const Material& material) {
    std::string out =
        "{\"name\": " + jsonString(material.name) + ", \"colour\": " + jsonFloats(material.colour, 4) +
        ", \"ambient\": " + jsonFloats(material.ambient, 4) + ", \"specular\": " + jsonFloats(material.specular, 4) +
        ", \"shininess\": " + jsonNumber(material.shininess) + ", \"opacity\": " + jsonNumber(material.opacity) +
        ", \"authored\": " + std::string(jsonBool(material.authored)) + ", \"maps\": [";
    // The comma hangs on this flag and not on the slot number: when slot 0 is empty and slot 2 is
    // the first one written, testing the slot would put a comma at the start of the array.
    bool first = true;
    for (int slot = 0; slot < Material::kMapCount; ++slot) {
        const TextureMap& map = material.maps[slot];
        if (map.fileName.empty()) continue;
        out += first ? "" : ", ";
        first = false;
        // The slot is written out because skipped slots make the position in the array differ from
        // it.
        out += "{\"slot\": " + std::to_string(slot) + ", \"fileName\": " + jsonString(map.fileName) +
               ", \"tiling\": " + jsonFloats(map.tiling, 2) + ", \"offset\": " + jsonFloats(map.offset, 2) + "}";
    }
    return out + "]}";
}

// A link without a mesh keeps its "mesh" member, with null as the value, so each link object has
// the same members.
std::string jsonMesh(const Mesh* mesh) {
    if (!mesh) return "null";
    return "{\"name\": " + jsonString(mesh->name) + ", \"vertices\": " + std::to_string(mesh->vertexCount) +
           ", \"faces\": " + std::to_string(mesh->faceCount) + ", \"edges\": " + std::to_string(mesh->edgeCount) +
           ", \"boundsMin\": " + jsonFloats(mesh->boundsMin, 3) + ", \"boundsMax\": " + jsonFloats(mesh->boundsMax, 3) +
           ", \"fileNormals\": " + jsonBool(mesh->fileNormals) + ", \"fileColours\": " + jsonBool(mesh->fileColours) +
           ", \"material\": " + jsonMaterial(mesh->material) + "}";
}

// Collects the object in one string and prints it at the end as a single line. The links keep the
// order of model.children.
void printJson(const Model& model) {
    std::string out = "{\"kind\": \"model\", \"links\": [";
    bool first = true;
    for (const ModelLink* link : model.children) {
        out += first ? "" : ", ";
        first = false;
        out += "{\"name\": " + jsonString(link->name) + ", \"translation\": " + jsonFloats(link->translation, 3) +
               ", \"mesh\": " + jsonMesh(meshOf(*link)) + "}";
    }
    // Counted by the same function as in the text output, so both report equal totals.
    Totals totals = totalsOf(model);
    out += "], \"totals\": {\"links\": " + std::to_string(totals.links) +
           ", \"meshes\": " + std::to_string(totals.meshes) + ", \"vertices\": " + std::to_string(totals.vertices) +
           ", \"faces\": " + std::to_string(totals.faces) + "}}";
    // The text is passed as an argument and not as the format, since a percent sign in a name
    // would otherwise be read as a conversion.
    std::printf("%s\n", out.c_str());
}

}  // namespace

int inspectModel(const char* file, bool json) {
    std::string refusal;
    // The pointer takes over the model, so it is freed on the refusal path too, where a model may
    // have come back along with a reason.
    std::unique_ptr<Model> model(readModelFile(file, ReaderNameRule::ExtensionAnyCase, &refusal));
    // A model with nothing to draw comes back with its reason: for the tool that is a refusal too.
    if (!model || !refusal.empty())
        return reportRefusal(file, "model", refusal.empty() ? "not a model of this kind" : refusal, json);
    // From here on nothing changes the status: a model that was read and has no refusal gives 0.
    if (json)
        printJson(*model);
    else
        printText(*model);
    return 0;
}
