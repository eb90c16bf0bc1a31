// An OBJ whose two usemtl runs name one map_Kd image: the image is decoded and uploaded once, both
// meshes draw with that one texture, and it lives until the last mesh that uses it is gone.
#include "engine/GLExtensions.h"
#include "model/Mesh.h"
#include "model/ModelFile.h"
#include "model/ModelLink.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

const char kLibrary[] = "newmtl red\nKd 1 0 0\nmap_Kd skin.png\nnewmtl blue\nKd 0 0 1\nmap_Kd skin.png\n";
const char kModel[] =
    "mtllib lib.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nvt 0 0\nvt 1 0\nvt 0 1\nvt 1 1\n"
    "usemtl red\nf 1/1 2/2 3/3\nusemtl blue\nf 2/2 4/4 3/3\n";

TEST(ObjSharedTextureGl, TheImageIsUploadedOnceAndFreedWithTheLastMesh) {
    glext::loadGLExtensions();
    const std::string folder = testsupport::makeScratchDir("obj-shared-texture");
    ASSERT_FALSE(folder.empty());
    ASSERT_TRUE(testsupport::writeFile(folder + "/lib.mtl", kLibrary));
    ASSERT_TRUE(testsupport::writeFile(folder + "/model.obj", kModel));
    ASSERT_EQ(0, std::system(("/usr/bin/convert -size 4x4 xc:red '" + folder + "/skin.png'").c_str()));

    std::unique_ptr<Model> model(readModelFile(folder + "/model.obj", ReaderNameRule::ExtensionAnyCase));
    ASSERT_NE(nullptr, model);
    ASSERT_EQ(2u, model->children.size());
    Mesh& blue = *model->children[0]->child->mesh;
    Mesh& red = *model->children[1]->child->mesh;
    EXPECT_EQ(1.0f, red.material.colour[0]);
    EXPECT_EQ(1.0f, blue.material.colour[2]);

    // As the model object prepares each mesh.
    GLuint before = 0;
    glGenTextures(1, &before);
    for (Mesh* mesh : {&red, &blue}) {
        mesh->material.maps[4].unit = 0;
        EXPECT_TRUE(mesh->material.maps[4].loadTexture());
    }
    GLuint after = 0;
    glGenTextures(1, &after);
    const GLuint shared = red.material.maps[4].texture;
    EXPECT_NE(0u, shared);
    EXPECT_EQ(shared, blue.material.maps[4].texture);
    // One name was made between the two probes: the image was decoded and uploaded once.
    EXPECT_EQ(before + 2, after);
    GLint width = 0;
    glBindTexture(GL_TEXTURE_2D, shared);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(4, width);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &before);
    glDeleteTextures(1, &after);

    red.release();
    EXPECT_TRUE(glIsTexture(shared)) << "still used by the other mesh";
    model.reset();
    EXPECT_FALSE(glIsTexture(shared));
}

}  // namespace
