#include "model/AseReader.h"
#include "model/ModelFile.h"
#include "model/ObjReader.h"
#include "model/PlyReader.h"
#include "model/StlReader.h"
#include "model/ThreeDsReader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct ChoiceCase {
    const char* name;
    ModelReader asWritten;  // the scene's rule: the last three characters
    ModelReader anyCase;    // a user's file: the extension in any case
};

const ChoiceCase kChoices[] = {
    {"Sofa.obj", loadObj, loadObj},
    {"a/b.3ds", load3ds, load3ds},
    {"scene.ase", loadAse, loadAse},
    {"BOX.OBJ", nullptr, loadObj},
    {"Ship.3DS", nullptr, load3ds},
    {"x.Ase", nullptr, loadAse},
    // The newer formats only for names a user gives: four-letter extensions could never match the
    // scene's rule, and three-letter ones keep to it alike.
    {"scan.ply", nullptr, loadPly},
    {"SCAN.PLY", nullptr, loadPly},
    {"part.stl", nullptr, loadStl},
    {"Part.Stl", nullptr, loadStl},
    {"part.stl.bak", nullptr, nullptr},
    {"notanobj", loadObj, nullptr},
    {"folder.obj/file", nullptr, nullptr},
    {"image.png", nullptr, nullptr},
    {"ob", nullptr, nullptr},
    {"", nullptr, nullptr},
};

TEST(ModelFile, ChoosesTheReaderByEachNameRule) {
    for (const ChoiceCase& row : kChoices) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(modelReaderFor(row.name, ReaderNameRule::LastThreeAsWritten), row.asWritten);
        EXPECT_EQ(modelReaderFor(row.name, ReaderNameRule::ExtensionAnyCase), row.anyCase);
    }
}

TEST(ModelFile, SaysWhyWhenNoReaderIsChosen) {
    std::string refusal;
    EXPECT_EQ(readModelFile("picture.png", ReaderNameRule::ExtensionAnyCase, &refusal), nullptr);
    EXPECT_EQ(refusal, "no reader for this extension");
}

TEST(ModelFile, AMissingObjReadsAsAnEmptyRootWithAReason) {
    std::string refusal;
    std::unique_ptr<Model> model(readModelFile("no-such-dir/none.obj", ReaderNameRule::LastThreeAsWritten, &refusal));
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->children.empty());
    EXPECT_FALSE(hasFaces(*model));
    EXPECT_FALSE(refusal.empty());
}

}  // namespace
