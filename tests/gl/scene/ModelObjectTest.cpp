// The model scene object in a real GL context: reader choice by the name's ending, one preparation
// per mesh, the camera box it registers, the log record on failure, drawing and destruction.
#include "engine/txErrorFile.h"
#include "engine/GLExtensions.h"
#include "engine/txWorld.h"
#include "model/Mesh.h"
#include "model/ModelLink.h"
#include "objects/txObj_Model.h"
#include "tests/support/GlContext.h"
#include "tests/support/TestPaths.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

const std::string kFlower = ORVALIS_SOURCE_DIR "/Resources/Images/Flower.jpg";
const char kRecord[] = " - Model. Error Loading :: Root = null\n";

// Three groups of one textured triangle each; group k lies at x = 10 k.
const char kThreeGroups[] =
    "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 0 1\nf 1/1 2/2 3/3\n"
    "v 10 0 0\nv 11 0 0\nv 10 1 0\nvt 0 0\nvt 1 0\nvt 0 1\nf 4/4 5/5 6/6\n"
    "v 20 0 0\nv 21 0 0\nv 20 1 0\nvt 0 0\nvt 1 0\nvt 0 1\nf 7/7 8/8 9/9\n";

const char kTriangleObj[] = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";

// A floor square of two triangles, 2 x 2 around the origin at y = 0.
const char kFloorObj[] =
    "v -1 0 -1\nv 1 0 -1\nv 1 0 1\nv -1 0 1\n"
    "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nf 1/1 4/4 3/3 2/2\n";

const char kTriangleAse[] =
    "*GEOMOBJECT {\n"
    "\t*NODE_NAME \"tri\"\n"
    "\t*MESH {\n"
    "\t\t*MESH_NUMVERTEX 3\n"
    "\t\t*MESH_NUMFACES 1\n"
    "\t\t*MESH_VERTEX_LIST {\n"
    "\t\t\t*MESH_VERTEX 0 0.0 0.0 0.0\n"
    "\t\t\t*MESH_VERTEX 1 1.0 0.0 0.0\n"
    "\t\t\t*MESH_VERTEX 2 0.0 1.0 0.0\n"
    "\t\t}\n"
    "\t\t*MESH_FACE_LIST {\n"
    "\t\t\t*MESH_FACE 0: A: 0 B: 1 C: 2\n"
    "\t\t}\n"
    "\t\t*MESH_NUMTVERTEX 3\n"
    "\t\t*MESH_TVERTLIST {\n"
    "\t\t\t*MESH_TVERT 0 0.0 0.0 0.0\n"
    "\t\t\t*MESH_TVERT 1 1.0 0.0 0.0\n"
    "\t\t\t*MESH_TVERT 2 0.0 1.0 0.0\n"
    "\t\t}\n"
    "\t\t*MESH_NUMTVFACES 1\n"
    "\t\t*MESH_TFACELIST {\n"
    "\t\t\t*MESH_TFACE 0 0 1 2\n"
    "\t\t}\n"
    "\t}\n"
    "}\n";

std::string little(uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

std::string real(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return little(bits, 4);
}

std::string chunk(uint16_t id, const std::string& body) {
    return little(id, 2) + little(static_cast<uint32_t>(6 + body.size()), 4) + body;
}

// Main chunk, editor chunk, one named object with a triangle mesh: three vertices, one face.
std::string triangle3ds() {
    std::string vertices = little(3, 2);
    for (float v : {0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f}) vertices += real(v);
    std::string faces = little(1, 2) + little(0, 2) + little(1, 2) + little(2, 2) + little(0, 2);
    std::string mesh = chunk(0x4100, chunk(0x4110, vertices) + chunk(0x4120, faces));
    return chunk(0x4D4D, chunk(0x3D3D, chunk(0x4000, std::string("tri", 4) + mesh)));
}

int countOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

std::vector<Mesh*> meshesOf(const Model& model) {
    std::vector<Mesh*> meshes;
    for (ModelLink* link : model.children)
        if (link->child && link->child->mesh) meshes.push_back(link->child->mesh);
    return meshes;
}

class ModelObject : public ::testing::Test {
protected:
    std::string file(const std::string& name, const std::string& bytes) {
        std::string path = scratch + "/" + name;
        EXPECT_TRUE(testsupport::writeFile(path, bytes));
        return path;
    }

    std::unique_ptr<txObj_Model> initialised(const std::string& modelFile, const std::string& textureFile = "") {
        auto object = std::make_unique<txObj_Model>(modelFile.c_str(), textureFile.c_str());
        object->world = &world;
        object->Init();
        return object;
    }

    std::string logText() const { return testsupport::readFile(scratch + "/Main.log"); }

    std::string scratch = testsupport::makeScratchDir("model-object");
    txErrorFile log{(scratch + "/Main.log").c_str()};
    txWorld world{&log};
};

TEST_F(ModelObject, PreparesEachMeshOnceInTheOrderOfTheRootsChildren) {
    auto object = initialised(file("three.obj", kThreeGroups));
    ASSERT_NE(object->model, nullptr);
    EXPECT_EQ(object->program, nullptr);  // no Phong object in this world
    std::vector<Mesh*> meshes = meshesOf(*object->model);
    ASSERT_EQ(meshes.size(), 3u);

    const AttributeStream expected[] = {{0, 0}, {2, 2}, {1, 1}, {3, 10}};
    GLuint previous = 0;
    for (size_t i = 0; i < meshes.size(); ++i) {
        const Mesh& mesh = *meshes[i];
        SCOPED_TRACE(i);
        ASSERT_EQ(mesh.streams.size(), 4u);
        for (size_t s = 0; s < 4; ++s) {
            EXPECT_EQ(mesh.streams[s].source, expected[s].source);
            EXPECT_EQ(mesh.streams[s].kind, expected[s].kind);
        }
        EXPECT_EQ(mesh.material.maps[4].unit, 0);
        // The first corner of the face got its tangent: u grows along +x.
        EXPECT_FLOAT_EQ(mesh.vertices[mesh.faces[0].index[0]].tangent[0], 1.0f);
        // Buffer names are handed out in increasing order, so they tell the order of preparation.
        EXPECT_GT(mesh.vertexBuffer, previous);
        EXPECT_GT(mesh.indexBuffer, mesh.vertexBuffer);
        previous = mesh.indexBuffer;

        // Each mesh's buffer holds its own vertices: the last group comes first.
        MeshVertex uploaded;
        glext::glBindBufferARB(GL_ARRAY_BUFFER_ARB, mesh.vertexBuffer);
        glext::glGetBufferSubDataARB(GL_ARRAY_BUFFER_ARB, 0, sizeof uploaded, &uploaded);
        glext::glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
        EXPECT_FLOAT_EQ(uploaded.position[0], 20.0f - 10.0f * static_cast<float>(i));
    }
    EXPECT_EQ(countOf(logText(), kRecord), 0);
}

struct BoxRow {
    float x, y, z;
    bool accepted;
};

class ModelObjectBox : public ModelObject, public ::testing::WithParamInterface<BoxRow> {};

TEST_P(ModelObjectBox, KeepsTheCameraInTheScenesBox) {
    txcSimple* before = world.collidersLast;
    // Registered also when the model does not load.
    auto object = initialised(scratch + "/missing.3ds");
    EXPECT_EQ(world.collidersLast, &object->collider);
    EXPECT_EQ(object->collider.prev, before);
    EXPECT_EQ(before->next, &object->collider);
    EXPECT_EQ(object->collider.mode, 2);
    const BoxRow& row = GetParam();
    EXPECT_EQ(object->collider.Accepts(row.x, row.y, row.z), row.accepted);
}

INSTANTIATE_TEST_SUITE_P(Bounds, ModelObjectBox,
                         ::testing::Values(BoxRow{0, 1.4f, 0, false}, BoxRow{55.5f, 4, 0, false},
                                           BoxRow{0, 1.5f, 0, true}, BoxRow{55, 4, 0, true},
                                           BoxRow{-55, 105, -55, true}, BoxRow{0, 105.5f, 0, false},
                                           BoxRow{0, 4, -55.5f, false}, BoxRow{15, 4, 0, true}));

struct ReaderRow {
    const char* name;
    std::string bytes;
    int meshes;  // -1: no model
    int faces;   // triangles of the first mesh
};

class ModelObjectReader : public ModelObject, public ::testing::WithParamInterface<ReaderRow> {};

// The name's last three characters choose the reader, whatever the bytes: the same OBJ text read
// as 3DS is no model at all, read as ASE a model whose one object has no faces.
TEST_P(ModelObjectReader, ChoosesTheReaderByTheNamesEnding) {
    const ReaderRow& row = GetParam();
    auto object = initialised(file(row.name, row.bytes));
    if (row.meshes < 0) {
        EXPECT_EQ(object->model, nullptr);
        EXPECT_EQ(countOf(logText(), kRecord), 1);
        return;
    }
    ASSERT_NE(object->model, nullptr);
    std::vector<Mesh*> meshes = meshesOf(*object->model);
    ASSERT_EQ(static_cast<int>(meshes.size()), row.meshes);
    if (row.meshes > 0) {
        EXPECT_EQ(meshes[0]->faceCount, row.faces);
    }
    if (row.faces > 0) {
        EXPECT_NE(meshes[0]->vertexBuffer, 0u);
    }
    EXPECT_EQ(countOf(logText(), kRecord), 0);
}

INSTANTIATE_TEST_SUITE_P(Endings, ModelObjectReader,
                         ::testing::Values(ReaderRow{"tri.obj", kTriangleObj, 1, 1},
                                           ReaderRow{"tri-obj.3ds", kTriangleObj, -1, 0},
                                           ReaderRow{"tri-obj.ase", kTriangleObj, 1, 0},
                                           ReaderRow{"tri.3ds", triangle3ds(), 1, 1},
                                           ReaderRow{"tri.ase", kTriangleAse, 1, 1},
                                           ReaderRow{"tri.OBJ", kTriangleObj, -1, 0},
                                           ReaderRow{"bj", kTriangleObj, -1, 0},
                                           ReaderRow{"empty.obj", "", 0, 0}));

TEST_F(ModelObject, LogsTheRecordThroughTheRealLogWhenAModelFileIsMissing) {
    auto object = initialised(scratch + "/Nowhere/Sofa.3ds");
    EXPECT_EQ(object->model, nullptr);
    EXPECT_EQ(countOf(logText(), "+0000000000  - Model. Error Loading :: Root = null\n"), 1);

    // Nothing is drawn and no state changes.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    object->Draw();
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

TEST_F(ModelObject, MissingObjFileGivesAnEmptyModelAndNoRecord) {
    auto object = initialised(scratch + "/Nowhere/Ground.obj");
    ASSERT_NE(object->model, nullptr);
    EXPECT_TRUE(object->model->children.empty());
    EXPECT_EQ(countOf(logText(), kRecord), 0);
}

// Draws the floor square seen from above, moved by the object's translation; true when the view's
// centre shows it.
bool drawFloorCovers(txObj_Model& object, float translationX) {
    glViewport(0, 0, testing::kGlWindowWidth, testing::kGlWindowHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-2, 2, -2, 2, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(90, 1, 0, 0);  // look down the y axis
    glDisable(GL_LIGHTING);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    object.matrix.translation[0] = translationX;

    GLfloat before[16], after[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, before);
    object.Draw();
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(before[i], after[i]);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));

    unsigned char rgb[3] = {0, 0, 0};
    glReadPixels(testing::kGlWindowWidth / 2, testing::kGlWindowHeight / 2, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return rgb[0] + rgb[1] + rgb[2] > 30;
}

TEST_F(ModelObject, DrawsTheModelWithItsTextureUnderItsTransform) {
    auto object = initialised(file("floor.obj", kFloorObj), kFlower);
    ASSERT_NE(object->model, nullptr);
    EXPECT_NE(object->texture.texture, 0u);
    EXPECT_TRUE(drawFloorCovers(*object, 0));
    EXPECT_FALSE(drawFloorCovers(*object, 10));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
}

TEST_F(ModelObject, DestructionFreesTheModelTree) {
    auto object = initialised(file("three.obj", kThreeGroups));
    ASSERT_NE(object->model, nullptr);
    std::vector<GLuint> buffers;
    for (Mesh* mesh : meshesOf(*object->model)) {
        buffers.push_back(mesh->vertexBuffer);
        buffers.push_back(mesh->indexBuffer);
    }
    ASSERT_EQ(buffers.size(), 6u);
    for (GLuint name : buffers) EXPECT_TRUE(glext::glIsBufferARB(name));
    object.reset();
    for (GLuint name : buffers) EXPECT_FALSE(glext::glIsBufferARB(name)) << name;
}

// Buffer entry points that record the names they make and run out of memory at the third mesh's
// vertex upload, after the first two meshes were prepared.
std::vector<GLuint> generatedBuffers;
int uploads = 0;
PFNGLGENBUFFERSARBPROC realGenBuffers = nullptr;
PFNGLBUFFERDATAARBPROC realBufferData = nullptr;

void GLAPIENTRY recordingGenBuffers(GLsizei count, GLuint* names) {
    realGenBuffers(count, names);
    generatedBuffers.insert(generatedBuffers.end(), names, names + count);
}

void GLAPIENTRY failingBufferData(GLenum target, GLsizeiptrARB size, const void* data, GLenum usage) {
    if (++uploads == 5) throw std::bad_alloc();
    realBufferData(target, size, data, usage);
}

TEST_F(ModelObject, MemoryRunningOutWhilePreparingIsAFailedLoad) {
    glext::loadGLExtensions();
    realGenBuffers = glext::glGenBuffersARB;
    realBufferData = glext::glBufferDataARB;
    glext::glGenBuffersARB = recordingGenBuffers;
    glext::glBufferDataARB = failingBufferData;
    auto object = initialised(file("three.obj", kThreeGroups));
    glext::glGenBuffersARB = realGenBuffers;
    glext::glBufferDataARB = realBufferData;

    EXPECT_EQ(object->model, nullptr);
    EXPECT_EQ(countOf(logText(), kRecord), 1);
    // The two prepared meshes and the third's vertex buffer were given back with the tree.
    EXPECT_EQ(generatedBuffers.size(), 5u);
    for (GLuint name : generatedBuffers) EXPECT_FALSE(glext::glIsBufferARB(name)) << name;
    object->Draw();
}

}  // namespace

namespace {

// The third mesh's vertex upload asks the real driver for more than any machine has, as a driver out
// of memory would refuse it.
int refusedUploads = 0;

void GLAPIENTRY refusingBufferData(GLenum target, GLsizeiptrARB size, const void* data, GLenum usage) {
    if (++refusedUploads == 5) {
        realBufferData(target, GLsizeiptrARB{1} << 46, nullptr, usage);
        return;
    }
    realBufferData(target, size, data, usage);
}

TEST_F(ModelObject, AnUploadTheDriverRefusesLeavesTheModelOutWithItsReason) {
    glext::loadGLExtensions();
    realGenBuffers = glext::glGenBuffersARB;
    realBufferData = glext::glBufferDataARB;
    generatedBuffers.clear();
    glext::glGenBuffersARB = recordingGenBuffers;
    glext::glBufferDataARB = refusingBufferData;
    const std::string path = file("three.obj", kThreeGroups);
    testing::internal::CaptureStderr();
    auto object = initialised(path);
    const std::string errors = testing::internal::GetCapturedStderr();
    glext::glGenBuffersARB = realGenBuffers;
    glext::glBufferDataARB = realBufferData;

    const std::string reason = path + ": the graphics driver could not take the mesh's buffers: out of memory";
    EXPECT_EQ(object->model, nullptr);
    EXPECT_EQ("orvalis: " + reason + "\n", errors);
    EXPECT_EQ(countOf(logText(), " - Model. Error Loading :: " + reason + "\n"), 1);
    EXPECT_EQ(countOf(logText(), kRecord), 1);
    EXPECT_EQ(GL_NO_ERROR, glGetError());
    EXPECT_EQ(generatedBuffers.size(), 5u);
    for (GLuint name : generatedBuffers) EXPECT_FALSE(glext::glIsBufferARB(name)) << name;
    object->Draw();
}

}  // namespace
