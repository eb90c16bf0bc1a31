/*
 * Parses a glTF file afresh and lists what a model made from it would lack, without building a
 * mesh. Extensions and image failures come straight from the parsed document; skipped primitives
 * are found by walking the scene's instances and counting each primitive as the reader does.
 */
#include "model/GltfNotes.h"

#include "model/GltfDocument.h"
#include "model/GltfExtensions.h"
#include "model/GltfPrimitive.h"
#include "model/GltfScene.h"
#include "model/MemoryPrediction.h"
#include "texture/MappedDataBuffer.h"

#include <strings.h>

namespace {

// The default is reached for triangles, strips and fans: modes outside glTF's range have already
// failed countGltfPrimitive, and a drawable mode is left undrawn only when it has no POSITION.
const char* modeName(int mode) {
    switch (mode) {
        case TINYGLTF_MODE_POINTS: return "points";
        case TINYGLTF_MODE_LINE: return "lines";
        case TINYGLTF_MODE_LINE_LOOP: return "line loop";
        case TINYGLTF_MODE_LINE_STRIP: return "line strip";
        default: return "triangles without positions";
    }
}

}  // namespace

bool readGltfNotes(const std::string& fileName, GltfNotes& notes) {
    const size_t dot = fileName.find_last_of('.');
    const bool binary = dot != std::string::npos && strcasecmp(fileName.c_str() + dot + 1, "glb") == 0;
    MappedDataBuffer buffer(fileName.c_str());
    MemoryPrediction prediction;
    GltfDocument document;
    std::string reason;
    if (!parseGltfDocument(buffer, binary, prediction, document, reason)) return false;
    const tinygltf::Model& model = document.model;
    notes.unusedExtensions = gltfUnusedExtensions(model);
    notes.imageFailures = document.images.failures;
    std::vector<GltfInstance> instances;
    if (!gltfInstances(model, instances, reason)) return false;
    for (const GltfInstance& instance : instances) {
        if (instance.mesh < 0 || static_cast<size_t>(instance.mesh) >= model.meshes.size()) continue;
        const std::vector<tinygltf::Primitive>& primitives = model.meshes[instance.mesh].primitives;
        for (size_t p = 0; p < primitives.size(); ++p) {
            GltfPrimitiveCounts counts;
            // A mesh drawn by two nodes is listed twice. A primitive whose counting fails gets no
            // note.
            if (countGltfPrimitive(model, primitives[p], counts, reason) && !counts.drawn)
                notes.skippedPrimitives.push_back("mesh " + std::to_string(instance.mesh) + " primitive " +
                                                  std::to_string(p) + ": " + modeName(primitives[p].mode));
        }
    }
    return true;
}
