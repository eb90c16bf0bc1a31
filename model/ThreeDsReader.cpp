// 3DS: the editor section's material blocks and triangle-mesh objects. Cameras, lights, key-frame
// data and everything else are passed over by their lengths. Materials are read in a pass of their
// own first, so a mesh finds its material wherever the block stands. Before anything of the result
// is made, a pass over the meshes' counts predicts its size against the model memory limit.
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

#include <memory>
#include <string>

namespace {

constexpr uint16_t kMainChunk = 0x4D4D;
constexpr uint16_t kEditorChunk = 0x3D3D;
constexpr uint16_t kMaterialBlock = 0xAFFF;

const float kNoTranslation[3] = {0.0f, 0.0f, 0.0f};
const float kIdentity[9] = {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f};

bool fitsTheLimit(DataBuffer& buffer, const ChunkInfo& editor) {
    ReadBudget budget(buffer.length);
    MemoryPrediction prediction;
    forEachTriangleMesh(buffer, editor, [&](const std::string&, const ChunkInfo& meshChunk) {
        predictMeshChunk(buffer, meshChunk, budget, prediction);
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
    if (!fitsTheLimit(buffer, editor)) {
        buffer.refuse(kModelTooLargeReason);
        return nullptr;
    }

    ThreeDsMaterialTable table;
    ChunkInfo block;
    buffer.seek(editor.start);
    while (findChunk(buffer, kMaterialBlock, editor, block)) {
        readMaterialChunk(buffer, block, table);
        seekTo(buffer, block.end);
    }
    for (auto& entry : table) entry.second.prefixTexturePaths(directory);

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
