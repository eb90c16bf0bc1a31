#include "objects/txObj_Model.h"

#include "engine/ColliderMode.h"
#include "engine/txErrorFile.h"
#include "engine/GLExtensions.h"
#include "engine/txWorld.h"
#include "model/Mesh.h"
#include "model/ModelFile.h"
#include "model/ModelLink.h"

#include <GL/gl.h>

#include <cstdio>
#include <new>
#include <string>

namespace {

// The stream table every prepared mesh gets, in this order: (source, kind).
const AttributeStream kStreams[] = {{streamsource::kPosition, streamkind::kVertex},
                                     {streamsource::kColour, streamkind::kColour},
                                     {streamsource::kNormal, streamkind::kNormal},
                                     {streamsource::kTextureCoordinate, streamkind::kTextureUnit0}};

}  // namespace

bool txObj_Model::PrepareMesh(Mesh& mesh, std::string& failure) {
    TextureMap& diffuse = mesh.material.maps[Material::kDiffuseSlot];
    diffuse.unit = 0;
    diffuse.loadTexture();
    mesh.computeTangents();
    if (!mesh.buildBuffers(&failure)) return false;
    for (const AttributeStream& stream : kStreams) mesh.addStream(stream.source, stream.kind);
    return true;
}

txObj_Model::txObj_Model(const char* modelFileName, const char* textureFileName)
    : modelFileName(modelFileName), textureFileName(textureFileName) {}

txObj_Model::~txObj_Model() {
    delete model;
    delete preloaded;
}

void txObj_Model::Init() {
    program = world->Find();
    texture.Load(textureFileName.c_str());

    collider.mode = collidermode::kAlwaysAsked;
    collider.minX = -55;
    collider.minY = 1.5f;
    collider.minZ = -55;
    collider.maxX = 55;
    collider.maxY = 105;
    collider.maxZ = 55;
    // Init runs once: a second call frees the first tree below, but it appends the collider to the
    // chain again, which then links the collider to itself (its next and prev become itself).
    world->AddCollider(&collider);

    glext::loadGLExtensions();

    delete model;
    model = nullptr;
    Model* tree = preloaded ? preloaded : readModelFile(modelFileName, ReaderNameRule::LastThreeAsWritten);
    preloaded = nullptr;
    if (!Adopt(tree) && world->log) world->log->Write(0, "Model. Error Loading", "Root = null");
}

bool txObj_Model::Adopt(Model* tree) {
    if (!tree) return false;
    // The readers put every mesh among the root's direct children. Memory that runs out while
    // preparing fails the load like a refused file; the tree gives back what was made for it. So does
    // a driver that cannot take a mesh's buffers (drawing it would crash the driver), with the reason.
    std::string failure;
    try {
        for (ModelLink* link : tree->children)
            if (link->child && link->child->mesh && !PrepareMesh(*link->child->mesh, failure)) break;
    } catch (const std::bad_alloc&) {
        delete tree;
        return false;
    }
    if (!failure.empty()) {
        delete tree;
        const std::string reason = modelFileName + ": " + failure;
        std::fprintf(stderr, "orvalis: %s\n", reason.c_str());
        if (world->log) world->log->Write(0, "Model. Error Loading", reason.c_str());
        return false;
    }
    delete model;
    model = tree;
    Adopted();
    return true;
}

void txObj_Model::Draw() {
    if (!model) return;
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glPushMatrix();
    color.Apply();
    texture.Bind(0);
    matrix.Apply();
    model->draw();
    glPopMatrix();
}
