// 3DS: the editor section's material blocks and triangle-mesh objects. Cameras, lights, key-frame
// data and everything else are passed over by their lengths. Materials are read in a pass of their
// own first, so a mesh finds its material wherever the block stands.
#include "model/ThreeDsReader.h"

#include "model/ReadBudget.h"
#include "model/ThreeDsChunk.h"
#include "model/ThreeDsMaterial.h"
#include "model/ThreeDsMesh.h"
#include "texture/DataBuffer.h"

#include <string>

namespace {

constexpr uint16_t kMainChunk = 0x4D4D;
constexpr uint16_t kEditorChunk = 0x3D3D;
constexpr uint16_t kMaterialBlock = 0xAFFF;
constexpr uint16_t kNamedObject = 0x4000;
constexpr uint16_t kTriangleMesh = 0x4100;

}  // namespace

Model* load3ds(DataBuffer& buffer) {
    std::string directory = buffer.name.empty() ? std::string() : directoryOf(buffer.name);
    ChunkInfo mainChunk = readChunkHeader(buffer);
    ChunkInfo editor;
    if (mainChunk.id != kMainChunk || !findChunk(buffer, kEditorChunk, mainChunk, editor)) return nullptr;

    ThreeDsMaterialTable table;
    ChunkInfo block;
    buffer.seek(editor.start);
    while (findChunk(buffer, kMaterialBlock, editor, block)) {
        readMaterialChunk(buffer, block, table);
        seekTo(buffer, block.end);
    }
    if (!directory.empty())
        for (auto& entry : table) entry.second.prefixTexturePaths(directory);

    Model* root = new ModelNode;
    ReadBudget budget(buffer.length);
    ChunkInfo object;
    buffer.seek(editor.start);
    while (findChunk(buffer, kNamedObject, editor, object)) {
        std::string name;
        buffer.readString(name, 0);
        ChunkInfo content = readChunkHeader(buffer);
        if (content.id == kTriangleMesh) root->children.push_front(readMeshChunk(buffer, content, name, table, budget));
        seekTo(buffer, object.end);
    }
    return root;
}
