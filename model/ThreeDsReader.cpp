// 3DS: the editor section's material blocks and triangle-mesh objects. Cameras, lights, key-frame
// data and everything else are passed over by their lengths. Materials are read in a pass of their
// own first, so a mesh finds its material wherever the block stands. Before the materials are made,
// a pass over them predicts their size against the model memory limit; before the meshes are, a pass
// over their counts and the materials they name predicts theirs.
#include "model/ThreeDsReader.h"

#include "model/MemoryPrediction.h"
#include "model/Mesh.h"
#include "model/ModelFile.h"
#include "model/ModelMemoryLimit.h"
#include "model/ReadBudget.h"
#include "model/ThreeDsChunk.h"
#include "model/ThreeDsMaterial.h"
#include "model/ThreeDsMesh.h"
#include "platform/PathRules.h"
#include "texture/DataBuffer.h"

#include <functional>
#include <memory>
#include <string>

namespace {

constexpr uint16_t kMainChunk = 0x4D4D;
constexpr uint16_t kEditorChunk = 0x3D3D;
constexpr uint16_t kMaterialBlock = 0xAFFF;

const float kNoTranslation[3] = {0.0f, 0.0f, 0.0f};
const float kIdentity[9] = {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f};

// Hands the material of every block of the editor section, its texture paths put in directory, to
// handle, in file order.
void forEachMaterial(DataBuffer& buffer, const ChunkInfo& editor, const std::string& directory,
                     const std::function<void(Material&)>& handle) {
    ChunkInfo block;
    buffer.seek(editor.start);
    while (findChunk(buffer, kMaterialBlock, editor, block)) {
        Material material = readMaterialChunk(buffer, block);
        material.prefixTexturePaths(directory);
        handle(material);
        seekTo(buffer, block.end);
    }
}

// Every block's material as the table will hold it, under its name as key; a block that replaces
// an earlier one counts too, so this is an upper bound.
bool materialsFitTheLimit(DataBuffer& buffer, const ChunkInfo& editor, const std::string& directory,
                          MemoryPrediction& prediction) {
    forEachMaterial(buffer, editor, directory, [&](Material& material) {
        prediction.addMaterials(1);
        prediction.addText(material.name.size());
        prediction.addMaterialTexts(material);
    });
    return prediction.withinLimit();
}

// Every mesh with its node, link and name in both, its arrays and its copy of its material.
bool meshesFitTheLimit(DataBuffer& buffer, const ChunkInfo& editor, const ThreeDsMaterialTable& table,
                       MemoryPrediction& prediction) {
    ReadBudget budget(buffer.length);
    forEachTriangleMesh(buffer, editor, [&](const std::string& name, const ChunkInfo& meshChunk) {
        prediction.addMeshes(1);
        prediction.addText(name.size());
        prediction.addText(name.size());
        predictMeshChunk(buffer, meshChunk, table, budget, prediction);
    });
    return prediction.withinLimit();
}

}  // namespace

Model* load3ds(DataBuffer& buffer) {
    const std::string directory = platform::directoryOf(buffer.path);
    ChunkInfo mainChunk = readChunkHeader(buffer);
    if (mainChunk.id != kMainChunk) {
        buffer.refuse("3DS without a main chunk");
        return nullptr;
    }
    ChunkInfo editor;
    if (!findChunk(buffer, kEditorChunk, mainChunk, editor)) {
        buffer.refuse("3DS without an editor chunk");
        return nullptr;
    }
    // Each part is predicted before it is made: the materials, then the meshes, which copy theirs.
    MemoryPrediction prediction;
    if (!materialsFitTheLimit(buffer, editor, directory, prediction)) {
        buffer.refuse(kModelTooLargeReason);
        return nullptr;
    }
    ThreeDsMaterialTable table;
    forEachMaterial(buffer, editor, directory, [&](Material& material) { table[material.name] = material; });
    if (!meshesFitTheLimit(buffer, editor, table, prediction)) {
        buffer.refuse(kModelTooLargeReason);
        return nullptr;
    }

    // Built locally and handed over whole: memory that runs out on the way frees what was made.
    auto root = std::make_unique<ModelNode>();
    ReadBudget budget(buffer.length);
    forEachTriangleMesh(buffer, editor, [&](const std::string& name, const ChunkInfo& meshChunk) {
        std::unique_ptr<Mesh> mesh = readMeshChunk(buffer, meshChunk, name, table, budget);
        root->addChild(name, mesh.release(), kNoTranslation, kIdentity);
    });
    if (root->children.empty())
        buffer.refuse("3DS without a triangle mesh");
    else if (!hasFaces(*root))
        buffer.refuse("3DS meshes hold no faces");
    return root.release();
}
