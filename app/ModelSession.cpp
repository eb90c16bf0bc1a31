/*
 * Reports on the model being shown and replaces it when its files change. countModel walks the
 * tree held by the scene object, and the log line, the panel lines and the watch list are all
 * built from its counts. own_ keeps what the tree does not: path, options, box, placement and
 * reading time. Both are references, so the two objects must outlive the session, and reload has
 * to update them together or the texts would describe another model.
 */
#include "app/ModelSession.h"

#include "app/OwnModel.h"
#include "engine/txErrorFile.h"
#include "model/Mesh.h"
#include "model/ModelLink.h"
#include "objects/txObj_OwnModel.h"
#include "platform/PathRules.h"
#include "texture/TextureRegistry.h"

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

namespace {

// Names are kept in sets, so ten meshes sharing one material or texture add one entry, while
// meshes, triangles and vertices are plain sums.
struct ModelCounts {
    int meshes = 0;
    long long triangles = 0;
    long long vertices = 0;
    std::set<std::string> materials;
    std::set<std::string> loaded;  // texture files as the materials name them
    std::set<std::string> missing;
};

// The readers put every mesh among the root's direct children.
ModelCounts countModel(const Model* model) {
    ModelCounts counts;
    // Without a tree the counts stay zero, and the callers print them as such.
    if (!model) return counts;
    for (const ModelLink* link : model->children) {
        if (!link || !link->child || !link->child->mesh) continue;
        const Mesh& mesh = *link->child->mesh;
        ++counts.meshes;
        counts.triangles += mesh.faceCount;
        counts.vertices += mesh.vertexCount;
        if (!mesh.material.name.empty()) counts.materials.insert(mesh.material.name);
        const TextureMap& diffuse = mesh.material.maps[Material::kDiffuseSlot];
        if (diffuse.fileName.empty()) continue;
        const std::string file = platform::findInAnyCase(diffuse.fileName);
        (diffuse.texture ? counts.loaded : counts.missing).insert(file);
    }
    // A file can be loaded through one material and have no texture in another; it then counts as
    // loaded.
    for (const std::string& file : counts.loaded) counts.missing.erase(file);
    return counts;
}

std::string fileName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The set hands out the names sorted, so "b" and "a" give "a, b" whatever the order of the meshes.
std::string joined(const std::set<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

std::string number(double value, const char* format) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The material libraries an OBJ file's mtllib lines name, relative to its folder.
std::vector<std::string> objLibraries(const std::string& path) {
    std::vector<std::string> libraries;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        const size_t start = line.find_first_not_of(" \t");
        // The keyword with its blank is 7 characters, the same 7 that are skipped below to reach
        // the names.
        if (start == std::string::npos || line.compare(start, 7, "mtllib ") != 0) continue;
        std::istringstream names(line.substr(start + 7));
        std::string name;
        // One line may name several libraries: "mtllib a.mtl b.mtl" gives two. Splitting at white
        // space also drops the carriage return of a file with Windows line ends.
        while (names >> name)
            libraries.push_back(platform::findInAnyCase(platform::joinPath(platform::directoryOf(path), name)));
    }
    return libraries;
}

}  // namespace

void ModelSession::logLoaded(txErrorFile& log) {
    const ModelCounts counts = countModel(object_.model);
    std::string text = own_.path + ": " + std::to_string(counts.meshes) + " meshes, " +
                       std::to_string(counts.triangles) + " triangles, " + std::to_string(counts.materials.size()) +
                       " materials, " + std::to_string(counts.loaded.size()) + " textures";
    if (!counts.missing.empty()) text += " (missing: " + joined(counts.missing) + ")";
    text += ", " + number(own_.readMilliseconds, "%.0f") + " ms";
    log.Write(0, "Model", text.c_str());
}

// Reads into a separate OwnModel first, so a file that is refused, perhaps because it is half
// written, leaves own_ and the scene object as they were.
bool ModelSession::reload(std::string& reason) {
    OwnModel fresh;
    if (!loadOwnModel(own_.options, fresh, reason)) return false;
    const OneLineLoadMessages oneLine;
    // takeModel empties fresh, so its destructor does not delete the tree that Adopt was given.
    if (!object_.Adopt(fresh.takeModel())) {
        reason = own_.path + ": memory ran out while preparing the model";
        return false;
    }
    // Path, texture name and options need no copy, since fresh was read with the same options.
    own_.box = fresh.box;
    own_.placement = fresh.placement;
    own_.readMilliseconds = fresh.readMilliseconds;
    standInSofaPlace(object_, own_.placement);
    return true;
}

std::vector<std::string> ModelSession::describe() const {
    const ModelCounts counts = countModel(object_.model);
    const ModelBox& box = own_.box;
    std::vector<std::string> lines = {
        fileName(own_.path) + "  (" + modelFormat(own_.path) + ")",
        std::to_string(counts.meshes) + " meshes, " + std::to_string(counts.triangles) + " triangles, " +
            std::to_string(counts.vertices) + " vertices",
        std::to_string(counts.materials.size()) + " materials, " + std::to_string(counts.loaded.size()) +
            " textures loaded, " + std::to_string(counts.missing.size()) + " missing",
    };
    for (const std::string& missing : counts.missing) lines.push_back("  missing: " + missing);
    lines.push_back("read in " + number(own_.readMilliseconds, "%.0f") + " ms");
    // These are the sides of the box before placing: x from -1 to 1.5 prints as 2.5, whatever the
    // scale in the scene.
    lines.push_back("box " + number(box.max[0] - box.min[0], "%g") + " x " + number(box.max[1] - box.min[1], "%g") +
                    " x " + number(box.max[2] - box.min[2], "%g") + " (x, y, z as in the file)");
    return lines;
}

// The libraries are read from the file at each call and the textures come from the current tree,
// so the list can differ after a reload. Missing textures are included, so that one which turns up
// later is on the list.
std::vector<std::string> ModelSession::watchedFiles() const {
    std::vector<std::string> files = {own_.path};
    if (modelFormat(own_.path) == "OBJ")
        for (const std::string& library : objLibraries(own_.path)) files.push_back(library);
    const ModelCounts counts = countModel(object_.model);
    for (const std::set<std::string>* textures : {&counts.loaded, &counts.missing})
        for (const std::string& texture : *textures) files.push_back(texture);
    return files;
}
