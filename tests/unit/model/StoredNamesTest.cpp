// Paths as typed and names as stored, through the OBJ reader and through the real inspector: ':' and
// '\' in folder and file names, relative and absolute names in the .obj and the .mtl.
#include "model/Mesh.h"
#include "model/ModelFile.h"
#include "model/ModelLink.h"
#include "platform/PathRules.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

struct StoredNameCase {
    const char* label;
    const char* model;    // the OBJ as the user types it, below the scratch tree
    const char* library;  // the .mtl written, below the scratch tree
    const char* mtllib;   // what the OBJ's mtllib line stores ("<root>" for the scratch tree)
    const char* mapKd;    // what the library's map_Kd line stores
    const char* image;    // the image the map names, below the scratch tree ("" when none exists)
    const char* mapPath;  // the file the map's name finds
};

const StoredNameCase kCases[] = {
    {"ColonInTheModelName", "scene:v2.obj", "scene:small.mtl", "scene:small.mtl", "skin.png", "skin.png",
     "<root>/skin.png"},
    {"BackslashInATypedFolder", "a\\b/m.obj", "a\\b/lib.mtl", "lib.mtl", "maps\\SKIN.PNG", "a\\b/maps/skin.png",
     "<root>/a\\b/maps/skin.png"},
    {"ColonAndBackslashInTheFolder", "x:y\\z/m.obj", "x:y\\z/Lib.mtl", "LIB.MTL", "skin.png", "",
     "<root>/x:y\\z/skin.png"},
    {"StoredBackslashAndCaseInTheLibraryName", "in/m.obj", "in/Sub/lib.mtl", "sub\\LIB.MTL", "skin.png", "",
     "<root>/in/Sub/skin.png"},
    {"AbsoluteLibrary", "in/m.obj", "libs/lib.mtl", "<root>/libs/lib.mtl", "skin.png", "", "<root>/libs/skin.png"},
    {"AbsoluteImage", "in/m.obj", "in/lib.mtl", "lib.mtl", "<root>/images/Skin.png", "images/Skin.png",
     "<root>/images/Skin.png"},
};

std::string withRoot(std::string text, const std::string& root) {
    const size_t at = text.find("<root>");
    return at == std::string::npos ? text : text.replace(at, 6, root);
}

// Every folder on the way to the file below root, then the file.
bool writeBelow(const std::string& root, const std::string& relative, const std::string& bytes) {
    for (size_t slash = relative.find('/'); slash != std::string::npos; slash = relative.find('/', slash + 1))
        mkdir((root + "/" + relative.substr(0, slash)).c_str(), 0755);
    return testsupport::writeFile(root + "/" + relative, bytes);
}

class StoredNames : public testing::TestWithParam<StoredNameCase> {
protected:
    void SetUp() override {
        const StoredNameCase& c = GetParam();
        root = testsupport::makeScratchDir("storednames");
        ASSERT_FALSE(root.empty());
        const std::string obj =
            "mtllib " + withRoot(c.mtllib, root) + "\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl skin\nf 1 2 3\n";
        ASSERT_TRUE(writeBelow(root, c.model, obj));
        ASSERT_TRUE(
            writeBelow(root, c.library, "newmtl skin\nKd 0.25 0.5 0.75\nmap_Kd " + withRoot(c.mapKd, root) + "\n"));
        if (*c.image) {
            ASSERT_TRUE(writeBelow(root, c.image, "not read"));
        }
    }
    std::string root;
};

TEST_P(StoredNames, TheLibraryIsReadAndTheMapNamesItsPath) {
    const StoredNameCase& c = GetParam();
    std::string refusal;
    std::unique_ptr<Model> model(readModelFile(root + "/" + c.model, ReaderNameRule::ExtensionAnyCase, &refusal));
    ASSERT_NE(nullptr, model) << refusal;
    ASSERT_EQ(1u, model->children.size());
    const Material& material = model->children[0]->child->mesh->material;
    EXPECT_EQ("skin", material.name);
    EXPECT_EQ(0.5f, material.colour[1]);
    EXPECT_EQ(withRoot(c.mapPath, root), platform::findInAnyCase(material.maps[Material::kDiffuseSlot].fileName));
}

INSTANTIATE_TEST_SUITE_P(Table, StoredNames, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<StoredNameCase>& info) { return info.param.label; });

// The inspector takes the path as typed, quoted for the shell with no other meaning.
TEST(StoredNamesInspected, ThroughTheRealProgram) {
    const std::string root = testsupport::makeScratchDir("storednames-inspect");
    ASSERT_FALSE(root.empty());
    ASSERT_TRUE(writeBelow(root, "a\\b:c/scene:v2.obj",
                           "mtllib scene:small.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl skin\nf 1 2 3\n"));
    ASSERT_TRUE(writeBelow(root, "a\\b:c/scene:small.mtl", "newmtl skin\nKd 1 0 0\nmap_Kd maps\\skin.png\n"));
    const std::string command =
        std::string(ORVALIS_INSPECT) + " '" + root + "/a\\b:c/scene:v2.obj' >" + root + "/out 2>" + root + "/err";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status)) << testsupport::readFile(root + "/err");
    const std::string out = testsupport::readFile(root + "/out");
    EXPECT_NE(std::string::npos, out.find("\"skin\"")) << out;
    EXPECT_NE(std::string::npos, out.find(root + "/a\\b:c/maps/skin.png")) << out;
}

}  // namespace
