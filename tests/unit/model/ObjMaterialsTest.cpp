// mtllib and usemtl: one mesh per run of faces with one material, Kd and map_Kd from the library
// (opened relative to the OBJ file, its image relative to the library), one shared texture per image.
#include "model/Mesh.h"
#include "model/ModelFile.h"
#include "model/ModelLink.h"
#include "model/ObjReader.h"
#include "model/SharedTexture.h"
#include "tests/support/TestPaths.h"
#include "tests/unit/model/ModelDescription.h"
#include "tests/unit/model/ObjReaderBefore.h"
#include "texture/DataBuffer.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The red and blue entries name the same image, red with a "-s 2 2 1" option in front of it, so
// the reader has to pass over the option and its numbers to find skin.png. Blue differs from the
// default white in its first component, which a later test relies on.
const char kLibrary[] =
    "# two materials on one image, one without\n"
    "newmtl red\nKd 1 0 0\nmap_Kd -s 2 2 1 skin.png\n"
    "newmtl blue\nKd 0 0 1\nmap_Kd skin.png\n"
    "newmtl grey\nKd 0.5\n";

// Three meshes come from five usemtl lines. The second "usemtl red" repeats the current material,
// so both red faces stay in one run; grey is replaced before any face uses it and leaves no mesh;
// "missing" is not in the library, yet its face must still be kept.
const char kModel[] =
    "mtllib materials/lib.mtl\n"
    "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nvt 0 0\nvt 1 0\nvt 0 1\nvt 1 1\n"
    "usemtl red\nf 1/1 2/2 3/3\nusemtl red\nf 2/2 4/4 3/3\n"
    "usemtl blue\nf 1/1 3/3 4/4\n"
    "usemtl grey\nusemtl missing\nf 4/4 3/3 2/2\n";

// The reader's children stand in reverse file order, so each mesh is inserted at the front to turn
// them round. The pointers belong to the model and are valid only while it lives.
std::vector<const Mesh*> meshesInFileOrder(const Model& model) {
    std::vector<const Mesh*> meshes;
    for (const ModelLink* link : model.children) meshes.insert(meshes.begin(), link->child->mesh);
    return meshes;
}

// A position of 0 from rfind means the line begins with the keyword. Each kept line gets a newline
// back, since getline takes it off.
std::string withoutMaterialLines(const std::string& text) {
    std::istringstream in(text);
    std::string line, kept;
    while (std::getline(in, line))
        if (line.rfind("mtllib", 0) != 0 && line.rfind("usemtl", 0) != 0) kept += line + "\n";
    return kept;
}

class ObjMaterials : public testing::Test {
protected:
    // The library lies one folder below the OBJ file, so a path resolved against the wrong one of
    // the two folders shows up as a wrong name. A failed assertion here keeps the test body from
    // running.
    void SetUp() override {
        folder = testsupport::makeScratchDir("obj-materials");
        ASSERT_FALSE(folder.empty());
        ASSERT_EQ(0, system(("mkdir -p '" + folder + "/materials'").c_str()));
        ASSERT_TRUE(testsupport::writeFile(folder + "/materials/lib.mtl", kLibrary));
        ASSERT_TRUE(testsupport::writeFile(folder + "/model.obj", kModel));
    }
    std::string folder;
};

TEST_F(ObjMaterials, RunsOfOneMaterialWithTheirColourAndOneSharedImage) {
    std::string refusal;
    std::unique_ptr<Model> model(readModelFile(folder + "/model.obj", ReaderNameRule::ExtensionAnyCase, &refusal));
    ASSERT_NE(nullptr, model);
    EXPECT_EQ("", refusal);
    std::vector<const Mesh*> meshes = meshesInFileOrder(*model);
    ASSERT_EQ(3u, meshes.size());
    struct Expected {
        const char* name;
        float colour[4];
        int faces;
        bool mapped;
    };
    // Kd gives three components and the fourth is expected to be 1. The undefined material keeps
    // its usemtl name with plain white and no map.
    const Expected expected[] = {
        {"red", {1, 0, 0, 1}, 2, true}, {"blue", {0, 0, 1, 1}, 1, true}, {"missing", {1, 1, 1, 1}, 1, false}};
    std::string image;
    for (size_t i = 0; i < 3; ++i) {
        const Mesh& mesh = *meshes[i];
        EXPECT_EQ(expected[i].name, mesh.material.name) << i;
        for (int c = 0; c < 4; ++c) EXPECT_EQ(expected[i].colour[c], mesh.material.colour[c]) << i;
        EXPECT_EQ(expected[i].faces, mesh.faceCount) << i;
        // Slot 4 is where the map_Kd image is found.
        const TextureMap& map = mesh.material.maps[4];
        EXPECT_EQ(expected[i].mapped, !map.fileName.empty()) << i;
        if (map.fileName.empty()) continue;
        EXPECT_EQ(folder + "/materials/skin.png", map.fileName) << i;
        EXPECT_TRUE(map.shared);
    }
    // One image: both maps hold the same shared texture, so it is loaded once.
    EXPECT_EQ(meshes[0]->material.maps[4].shared, meshes[1]->material.maps[4].shared);
    // A count of 2 means the two meshes are the sole owners: nothing else still holds the texture
    // once the load is over.
    EXPECT_EQ(2, meshes[0]->material.maps[4].shared.use_count());
}

TEST_F(ObjMaterials, WithoutTheMaterialLinesTheFileReadsAsBefore) {
    const std::string plain = withoutMaterialLines(kModel);
    // Reading moves a buffer's position, so each reader gets its own buffer over the same bytes.
    // The text has to outlive neither model, just the two reads.
    DataBuffer now("plain.obj", plain.data(), static_cast<int32_t>(plain.size()));
    DataBuffer before("plain.obj", plain.data(), static_cast<int32_t>(plain.size()));
    std::unique_ptr<Model> fast(loadObj(now));
    std::unique_ptr<Model> reference(testsupport::loadObjAsBefore(before));
    EXPECT_EQ(testsupport::describeModel(reference.get()), testsupport::describeModel(fast.get()));
    // With the usemtl lines gone, all four faces follow one another and fall into a single mesh
    // with an unnamed material.
    ASSERT_EQ(1u, fast->children.size());
    EXPECT_EQ("", fast->children.front()->child->mesh->material.name);
}

TEST_F(ObjMaterials, AMissingLibraryGivesDefaultMaterialsNamedByUsemtl) {
    // The library file is overwritten with empty text, so it can be opened but defines no
    // material. The runs, and so the three meshes, must still follow the usemtl lines.
    ASSERT_TRUE(testsupport::writeFile(folder + "/materials/lib.mtl", ""));
    std::unique_ptr<Model> model(readModelFile(folder + "/model.obj", ReaderNameRule::ExtensionAnyCase));
    ASSERT_NE(nullptr, model);
    std::vector<const Mesh*> meshes = meshesInFileOrder(*model);
    ASSERT_EQ(3u, meshes.size());
    EXPECT_EQ("blue", meshes[1]->material.name);
    // The full library gives blue a first component of 0, so 1 here shows the default white and
    // not a leftover colour.
    EXPECT_EQ(1.0f, meshes[1]->material.colour[0]);
    EXPECT_TRUE(meshes[1]->material.maps[4].fileName.empty());
}

TEST(ObjRefusals, ReasonsForNothingToDraw) {
    struct Case {
        const char* text;
        bool null;
        const char* reason;
    };
    // A text with nothing to draw still yields a model, and the reason is left in the buffer. In
    // the third case the face names position 4 of 3, so it is dropped and the file counts as
    // having no faces.
    const Case cases[] = {
        {"", false, "OBJ with no faces"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\n", false, "OBJ with no faces"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n", false, "OBJ with no faces"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", false, ""},
    };
    for (const Case& c : cases) {
        DataBuffer buffer("refusal.obj", c.text, static_cast<int32_t>(std::string(c.text).size()));
        std::unique_ptr<Model> model(loadObj(buffer));
        EXPECT_EQ(c.null, model == nullptr) << c.text;
        EXPECT_EQ(c.reason, buffer.refusal) << c.text;
        // The whole text is consumed even when there is nothing to draw.
        EXPECT_EQ(buffer.length, buffer.position) << c.text;
    }
}

// Like every reader, loadObj reads from the buffer's position on.
TEST(ObjRefusals, ReadingStartsAtTheBuffersPosition) {
    const std::string text = "v 5 5 5\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    DataBuffer buffer("offset.obj", text.data(), static_cast<int32_t>(text.size()));
    // The first line, "v 5 5 5" with its newline, is 8 bytes long. Skipping it makes "v 0 0 0"
    // position 1; had the reader begun at byte 0, the triangle's first corner would be 5 5 5.
    buffer.seek(8);
    std::unique_ptr<Model> model(loadObj(buffer));
    EXPECT_EQ("[0 0 0/0 0, 1 0 0/0 0, 0 1 0/0 0 | 0 1 2]", testsupport::describeModel(model.get()));
}

}  // namespace
