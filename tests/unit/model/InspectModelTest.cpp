// orvalis-inspect on model files: the real program, its output, its exit status.
#include "tests/support/TestPaths.h"
#include "texture/DataBuffer.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace {

struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

ToolRun inspect(const std::string& arguments) {
    std::string scratch = testsupport::makeScratchDir("inspect-model");
    std::string command =
        std::string(ORVALIS_INSPECT) + " " + arguments + " >" + scratch + "/out 2>" + scratch + "/err";
    int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, testsupport::readFile(scratch + "/out"),
            testsupport::readFile(scratch + "/err")};
}

std::string fixture(const std::string& name) { return testsupport::dataPath("model/" + name); }

// The JSON form of a file name as the 3DS reader makes it: the model's directory in front, backslashes.
std::string jsonPathBeside(const std::string& model, const std::string& file) {
    std::string joined = joinPath(directoryOf(DataBuffer(model.c_str(), "", 0).name), file);
    std::string escaped;
    for (char c : joined) escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return escaped;
}

TEST(InspectModel, ThreeDsAsJson) {
    ToolRun run = inspect("--json " + fixture("cube.3ds"));
    EXPECT_EQ(0, run.status);
    EXPECT_EQ("", run.err);
    EXPECT_EQ(
        "{\"kind\": \"model\", \"links\": [{\"name\": \"Cube_Cube_0\", \"translation\": [0, 0, 0], \"mesh\": "
        "{\"name\": \"Cube_Cube_0\", \"vertices\": 24, \"faces\": 12, \"edges\": 30, \"boundsMin\": [-1, -1, -1], "
        "\"boundsMax\": [1, 1, 1], \"material\": {\"name\": \"Skin_1\", \"colour\": [1, 1, 1, 1], \"maps\": "
        "[{\"slot\": 4, \"fileName\": \"" +
            jsonPathBeside(fixture("cube.3ds"), "checker.png") +
            "\", \"tiling\": [1, 1], \"offset\": [0, 0]}]}}}], \"totals\": {\"links\": 1, \"meshes\": 1, "
            "\"vertices\": 24, \"faces\": 12}}\n",
        run.out);
}

TEST(InspectModel, AseAsText) {
    ToolRun run = inspect(fixture("scene.ase"));
    EXPECT_EQ(0, run.status);
    EXPECT_EQ("", run.err);
    EXPECT_EQ(
        "kind: model\n"
        "link 0: \"Box\"\n  translation: 0 0 5\n  mesh: \"Box\"\n    vertices: 30\n    faces: 12\n"
        "    edges: 35\n    bounds: 0 0 5 to 2 2 7\n    material: \"\"\n    colour: 1 1 1 1\n"
        "    map 0: \"maps\\checker.png\" tiling 2 3 offset 0.25 0\n"
        "link 1: \"Omni\"\n  translation: 5 5 5\n  mesh: \"Omni\"\n    vertices: 4\n    faces: 2\n"
        "    edges: 5\n    bounds: -10 -10 0 to 10 10 0\n    material: \"\"\n    colour: 1 1 1 1\n"
        "    map 0: \"maps\\checker.png\" tiling 2 3 offset 0.25 0\n"
        "totals: 2 links, 2 meshes, 34 vertices, 14 faces\n",
        run.out);
}

TEST(InspectModel, JsonParsesAndLinksWithoutMeshesAreNull) {
    std::string dir = testsupport::makeScratchDir("inspect-model-json");
    // A name with a quote, a tab and a byte that is not UTF-8; an object without texture faces.
    ASSERT_TRUE(testsupport::writeFile(dir + "/odd.ase",
                                       "*NODE_NAME \"a\\\"b\xff\"\r\n*MESH_NUMVERTEX 1\r\n"
                                       "*MESH_NUMFACES 1\r\n*TM_POS 1e39 0 0\r\n"));
    ToolRun run = inspect("--json " + dir + "/odd.ase");
    ASSERT_EQ(0, run.status) << run.err;
    EXPECT_EQ(
        "{\"kind\": \"model\", \"links\": [{\"name\": \"a\\\\\\\"b\\u00ff\", \"translation\": [null, 0, 0], "
        "\"mesh\": null}], \"totals\": {\"links\": 1, \"meshes\": 0, \"vertices\": 0, \"faces\": 0}}\n",
        run.out);
    ASSERT_TRUE(testsupport::writeFile(dir + "/out.json", run.out));
    EXPECT_EQ(0,
              std::system(("python3 -c 'import json,sys; json.load(open(sys.argv[1]))' " + dir + "/out.json").c_str()));
}

struct FailureCase {
    const char* name;
    const char* fileName;
    const char* bytes;  // null: the file is not written
    bool noSuchFile;
};

TEST(InspectModel, FailuresSayWhy) {
    const FailureCase cases[] = {
        {"missing OBJ", "missing.obj", nullptr, true},
        {"not a 3DS file", "bad.3ds", "xx", false},
        {"an ASE keyword that fails", "bad.ase", "*MESH_VERTEX 0 0 0 0\n", false},
    };
    std::string dir = testsupport::makeScratchDir("inspect-model-fail");
    for (const FailureCase& c : cases) {
        std::string path = dir + "/" + c.fileName;
        if (c.bytes) {
            ASSERT_TRUE(testsupport::writeFile(path, c.bytes));
        }
        ToolRun run = inspect(path);
        EXPECT_EQ(1, run.status) << c.name;
        EXPECT_EQ("", run.out) << c.name;
        EXPECT_EQ(c.noSuchFile ? std::string("orvalis-inspect: no such file\n")
                               : "orvalis-inspect: cannot load " + path + "\n",
                  run.err)
            << c.name;
    }
}

TEST(InspectModel, AnEmptyObjIsAModelWithoutLinks) {
    std::string dir = testsupport::makeScratchDir("inspect-model-empty");
    ASSERT_TRUE(testsupport::writeFile(dir + "/empty.obj", ""));
    ToolRun run = inspect("--json " + dir + "/empty.obj");
    EXPECT_EQ(0, run.status);
    EXPECT_EQ(
        "{\"kind\": \"model\", \"links\": [], \"totals\": {\"links\": 0, \"meshes\": 0, \"vertices\": 0, "
        "\"faces\": 0}}\n",
        run.out);
}

}  // namespace
