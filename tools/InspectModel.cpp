// The model half of orvalis-inspect: loads the file with the reader its name's ending selects (as the
// model scene object does) and prints the root's links in list order, then totals. The readers need
// no GL context and none is opened.
#include "tools/InspectModel.h"

#include "model/Mesh.h"
#include "model/ModelFile.h"
#include "model/ModelLink.h"
#include "model/ModelNode.h"
#include "platform/FileSystem.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

struct Totals {
    size_t links = 0;
    size_t meshes = 0;
    long long vertices = 0;
    long long faces = 0;
};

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

const Mesh* meshOf(const ModelLink& link) { return link.child ? link.child->mesh : nullptr; }

// --- text ---

void printFloats(const float* values, int count) {
    for (int i = 0; i < count; ++i) std::printf("%s%g", i ? " " : "", values[i]);
}

void printText(const Model& model) {
    std::printf("kind: model\n");
    size_t index = 0;
    for (const ModelLink* link : model.children) {
        std::printf("link %zu: \"%s\"\n  translation: ", index++, link->name.c_str());
        printFloats(link->translation, 3);
        const Mesh* mesh = meshOf(*link);
        if (!mesh) {
            std::printf("\n  mesh: none\n");
            continue;
        }
        std::printf("\n  mesh: \"%s\"\n    vertices: %d\n    faces: %d\n    edges: %d\n    bounds: ",
                    mesh->name.c_str(), mesh->vertexCount, mesh->faceCount, mesh->edgeCount);
        printFloats(mesh->boundsMin, 3);
        std::printf(" to ");
        printFloats(mesh->boundsMax, 3);
        std::printf("\n    material: \"%s\"\n    colour: ", mesh->material.name.c_str());
        printFloats(mesh->material.colour, 4);
        std::printf("\n");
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

// Length of the well-formed UTF-8 sequence at text, 0 when there is none.
size_t utf8Length(const unsigned char* text, size_t left) {
    unsigned char lead = text[0];
    size_t length = lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
    if (length == 0 || length > left) return 0;
    for (size_t i = 1; i < length; ++i)
        if ((text[i] & 0xC0) != 0x80) return 0;
    if ((lead == 0xE0 && text[1] < 0xA0) || (lead == 0xED && text[1] >= 0xA0) || (lead == 0xF0 && text[1] < 0x90) ||
        (lead == 0xF4 && text[1] >= 0x90))
        return 0;
    return length;
}

// A JSON string; bytes that are not UTF-8 are written as the Latin-1 characters they would be.
std::string jsonString(const std::string& text) {
    std::string out = "\"";
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (size_t i = 0; i < text.size();) {
        unsigned char c = bytes[i];
        char escape[8];
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (size_t length = utf8Length(bytes + i, text.size() - i)) {
            out.append(text, i, length);
            i += length;
            continue;
        } else {
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        }
        ++i;
    }
    return out + "\"";
}

// A JSON array of numbers; JSON has no NaN or infinity, so those are null.
std::string jsonFloats(const float* values, int count) {
    std::string out = "[";
    for (int i = 0; i < count; ++i) {
        char number[32];
        if (std::isfinite(values[i]))
            std::snprintf(number, sizeof number, "%.9g", static_cast<double>(values[i]));
        else
            std::snprintf(number, sizeof number, "null");
        out += (i ? ", " : "") + std::string(number);
    }
    return out + "]";
}

std::string jsonMaterial(const Material& material) {
    std::string out =
        "{\"name\": " + jsonString(material.name) + ", \"colour\": " + jsonFloats(material.colour, 4) + ", \"maps\": [";
    bool first = true;
    for (int slot = 0; slot < Material::kMapCount; ++slot) {
        const TextureMap& map = material.maps[slot];
        if (map.fileName.empty()) continue;
        out += first ? "" : ", ";
        first = false;
        out += "{\"slot\": " + std::to_string(slot) + ", \"fileName\": " + jsonString(map.fileName) +
               ", \"tiling\": " + jsonFloats(map.tiling, 2) + ", \"offset\": " + jsonFloats(map.offset, 2) + "}";
    }
    return out + "]}";
}

std::string jsonMesh(const Mesh* mesh) {
    if (!mesh) return "null";
    return "{\"name\": " + jsonString(mesh->name) + ", \"vertices\": " + std::to_string(mesh->vertexCount) +
           ", \"faces\": " + std::to_string(mesh->faceCount) + ", \"edges\": " + std::to_string(mesh->edgeCount) +
           ", \"boundsMin\": " + jsonFloats(mesh->boundsMin, 3) + ", \"boundsMax\": " + jsonFloats(mesh->boundsMax, 3) +
           ", \"material\": " + jsonMaterial(mesh->material) + "}";
}

void printJson(const Model& model) {
    std::string out = "{\"kind\": \"model\", \"links\": [";
    bool first = true;
    for (const ModelLink* link : model.children) {
        out += first ? "" : ", ";
        first = false;
        out += "{\"name\": " + jsonString(link->name) + ", \"translation\": " + jsonFloats(link->translation, 3) +
               ", \"mesh\": " + jsonMesh(meshOf(*link)) + "}";
    }
    Totals totals = totalsOf(model);
    out += "], \"totals\": {\"links\": " + std::to_string(totals.links) +
           ", \"meshes\": " + std::to_string(totals.meshes) + ", \"vertices\": " + std::to_string(totals.vertices) +
           ", \"faces\": " + std::to_string(totals.faces) + "}}";
    std::printf("%s\n", out.c_str());
}

}  // namespace

int inspectModel(const char* file, bool json) {
    struct stat status;
    if (!platform::statFile(file, &status)) {
        std::fprintf(stderr, "orvalis-inspect: no such file\n");
        return 1;
    }
    std::unique_ptr<Model> model(readModelFile(file, ReaderNameRule::LastThreeAsWritten));
    if (!model) {
        std::fprintf(stderr, "orvalis-inspect: cannot load %s\n", file);
        return 1;
    }
    if (json)
        printJson(*model);
    else
        printText(*model);
    return 0;
}
