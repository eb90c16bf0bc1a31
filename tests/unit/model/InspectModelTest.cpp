// orvalis-inspect on model files: the real program, its output, its exit status.
#include "platform/PathRules.h"
#include "tests/support/MeshFiles.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// What one run of the program left behind. The status is the exit status, or -1 if the program did
// not end by exiting.
struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

// Output and errors go to separate files, so a test can demand that one of them is empty. The
// shell splits the arguments at spaces, which is how "--json " and a path travel in one string;
// paths must therefore hold no spaces or shell characters.
ToolRun inspect(const std::string& arguments) {
    std::string scratch = testsupport::makeScratchDir("inspect-model");
    std::string command =
        std::string(ORVALIS_INSPECT) + " " + arguments + " >" + scratch + "/out 2>" + scratch + "/err";
    int status = std::system(command.c_str());
    // The files are complete here because system() returns after the command has ended.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, testsupport::readFile(scratch + "/out"),
            testsupport::readFile(scratch + "/err")};
}

std::string fixture(const std::string& name) { return testsupport::dataPath("model/" + name); }

// The JSON form of a file name as the 3DS reader makes it: the model's folder in front.
std::string jsonPathBeside(const std::string& model, const std::string& file) {
    // Backslashes are the one character doubled, so the folder must not hold quotes or control
    // characters. A path such as a\b becomes a\\b, as a JSON string needs it.
    std::string escaped;
    for (char c : platform::joinPath(platform::directoryOf(model), file))
        escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return escaped;
}

// The counts fit six sides with four corners of their own: 6 * 4 = 24 vertices, 6 * 2 = 12 faces,
// and 6 * 5 = 30 edges, four around each side and one diagonal. The comparison is of the whole
// output, so the order of the keys and the number format are fixed here too.
TEST(InspectModel, ThreeDsAsJson) {
    ToolRun run = inspect("--json " + fixture("cube.3ds"));
    EXPECT_EQ(0, run.status);
    EXPECT_EQ("", run.err);
    EXPECT_EQ(
        "{\"kind\": \"model\", \"links\": [{\"name\": \"Cube_Cube_0\", \"translation\": [0, 0, 0], \"mesh\": "
        "{\"name\": \"Cube_Cube_0\", \"vertices\": 24, \"faces\": 12, \"edges\": 30, \"boundsMin\": [-1, -1, -1], "
        "\"boundsMax\": [1, 1, 1], \"fileNormals\": false, \"fileColours\": false, \"material\": {\"name\": "
        "\"Skin_1\", \"colour\": [1, 1, 1, 1], \"ambient\": [0, 0, 0, 1], \"specular\": [0, 0, 0, 1], "
        "\"shininess\": 0, \"opacity\": 1, \"authored\": true, \"maps\": "
        "[{\"slot\": 4, \"fileName\": \"" +
            jsonPathBeside(fixture("cube.3ds"), "checker.png") +
            "\", \"tiling\": [1, 1], \"offset\": [0, 0]}]}}}], \"totals\": {\"links\": 1, \"meshes\": 1, "
            "\"vertices\": 24, \"faces\": 12}}\n",
        run.out);
}

TEST(InspectModel, AseAsText) {
    // The file's backslash path appears twice in the result: map 0 keeps the name with a forward
    // slash, while map 4 has the model's folder joined in front.
    ToolRun run = inspect(fixture("scene.ase"));
    EXPECT_EQ(0, run.status);
    EXPECT_EQ("", run.err);
    // The diffuse map's bitmap, beside the file, multiplied by white: its colour shows as it is.
    const std::string material =
        "    material: \"\"\n    colour: 1 1 1 1\n    ambient: 0 0 0 1\n    specular: 0 0 0 1\n"
        "    shininess: 0\n    opacity: 1\n    authored: yes\n    file normals: yes\n    file colours: no\n"
        "    map 0: \"maps/checker.png\" tiling 2 3 offset 0.25 0\n"
        "    map 4: \"" +
        platform::joinPath(platform::directoryOf(fixture("scene.ase")), "maps\\checker.png") +
        "\" tiling 2 3 offset 0.25 0\n";
    // Both links print the same material block, so one string serves twice. The totals are sums
    // over the links: 30 + 4 = 34 vertices and 12 + 2 = 14 faces.
    EXPECT_EQ(
        "kind: model\n"
        "link 0: \"Box\"\n  translation: 0 0 5\n  mesh: \"Box\"\n    vertices: 30\n    faces: 12\n"
        "    edges: 35\n    bounds: 0 0 5 to 2 2 7\n" +
            material +
            "link 1: \"Omni\"\n  translation: 5 5 5\n  mesh: \"Omni\"\n    vertices: 4\n    faces: 2\n"
            "    edges: 5\n    bounds: -10 -10 0 to 10 10 0\n" +
            material + "totals: 2 links, 2 meshes, 34 vertices, 14 faces\n",
        run.out);
}

// A model's own normals and vertex colours show, as the viewer reads a model it is given.
TEST(InspectModel, ObjNormalsAndVertexColours) {
    // The library is named relative to the OBJ file, so both must lie in the same folder.
    const std::string dir = testsupport::makeScratchDir("inspect-model-authored");
    // Ks has a single value, which the expected output repeats for all three channels. The d value
    // shows as opacity 0.5, while the fourth component of the colour stays 1.
    ASSERT_TRUE(testsupport::writeFile(dir + "/lib.mtl", "newmtl red\nKd 1 0 0\nKs 0.5\nNs 16\nd 0.5\n"));
    // The first two vertices carry a colour after the position and the third has none; the mesh
    // still counts as having file colours.
    ASSERT_TRUE(testsupport::writeFile(dir + "/tri.obj",
                                       "mtllib lib.mtl\nv 0 0 0 1 0 0\nv 1 0 0 0 1 0\nv 0 1 0\n"
                                       "vn 0 0 1\nusemtl red\nf 1//1 2//1 3//1\n"));
    ToolRun text = inspect(dir + "/tri.obj");
    EXPECT_EQ(0, text.status);
    EXPECT_NE(std::string::npos,
              text.out.find("    colour: 1 0 0 1\n    ambient: 0 0 0 1\n    specular: 0.5 0.5 0.5 1\n"
                            "    shininess: 16\n    opacity: 0.5\n    authored: yes\n"
                            "    file normals: yes\n    file colours: yes\n"))
        << text.out;
    // The same file again as JSON, since the two forms are written differently: yes becomes true,
    // and colours become arrays.
    ToolRun json = inspect("--json " + dir + "/tri.obj");
    EXPECT_EQ(0, json.status);
    EXPECT_NE(std::string::npos, json.out.find("\"fileNormals\": true, \"fileColours\": true, \"material\": {\"name\": "
                                               "\"red\", \"colour\": [1, 0, 0, 1], \"ambient\": [0, 0, 0, 1], "
                                               "\"specular\": [0.5, 0.5, 0.5, 1], \"shininess\": 16, \"opacity\": 0.5, "
                                               "\"authored\": true"))
        << json.out;
}

TEST(InspectModel, JsonParsesWithOddNamesAndNumbers) {
    // The scene's box renamed with a quote and a byte that is not UTF-8, and placed at x = 1e39.
    std::string ase = testsupport::readFile(fixture("scene.ase"));
    const std::string box = "*NODE_NAME \"Box\"";
    // The loop ends because the new name no longer contains the text searched for. Replacing each
    // occurrence keeps the object's node names in step, so the link and its mesh both show the new
    // name.
    for (size_t at; (at = ase.find(box)) != std::string::npos;)
        ase.replace(at, box.size(), "*NODE_NAME \"a\\\"b\xff\"");
    // The search starts at the renamed node, so it finds that node's position and not an earlier
    // one.
    const size_t position = ase.find("*TM_POS", ase.find("a\\\"b"));
    // This has to stop the test before the replace, which would throw on a position outside the
    // string.
    ASSERT_NE(position, std::string::npos);
    // The line is replaced up to its carriage return, so the fixture must keep its CRLF line ends;
    // without one the replace would run to the end of the text.
    ase.replace(position, ase.find('\r', position) - position, "*TM_POS 1e39\t0.0000\t5.0000");
    std::string dir = testsupport::makeScratchDir("inspect-model-json");
    ASSERT_TRUE(testsupport::writeFile(dir + "/odd.ase", ase));
    ToolRun run = inspect("--json " + dir + "/odd.ase");
    ASSERT_EQ(0, run.status) << run.err;
    EXPECT_EQ(0u, run.out.rfind("{\"kind\": \"model\", \"links\": [{\"name\": \"a\\\\\\\"b\\u00ff\", \"translation\": "
                                "[null, 0, 5], \"mesh\": {\"name\": \"a\\\\\\\"b\\u00ff\", ",
                                0))
        << run.out;
    ASSERT_TRUE(testsupport::writeFile(dir + "/out.json", run.out));
    // A separate JSON parser has the last word, as matching text alone would not prove the whole
    // output well formed. This needs python3 on the path.
    EXPECT_EQ(0,
              std::system(("python3 -c 'import json,sys; json.load(open(sys.argv[1]))' " + dir + "/out.json").c_str()));
}

// The content is the unchanged cube fixture, so the reader must be chosen from the capital .3DS of
// the name; the totals are those of the lower-case file.
TEST(InspectModel, TakesEveryExtensionInAnyCase) {
    const std::string dir = testsupport::makeScratchDir("inspect-model-case");
    ASSERT_TRUE(testsupport::writeFile(dir + "/CUBE.3DS", testsupport::readFile(fixture("cube.3ds"))));
    ToolRun run = inspect(dir + "/CUBE.3DS");
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_NE(run.out.find("totals: 1 links, 1 meshes, 24 vertices, 12 faces\n"), std::string::npos) << run.out;
}

// A square with normals, byte colours and a texture comment.
std::string colouredSquarePly() {
    // A property is its type, its name and the type of its list count; an empty count type marks a
    // plain value. The order here must match the order of the values in the rows.
    testsupport::PlyElementRows vertices{"vertex",
                                         {{"float", "x", ""},
                                          {"float", "y", ""},
                                          {"float", "z", ""},
                                          {"float", "nx", ""},
                                          {"float", "ny", ""},
                                          {"float", "nz", ""},
                                          {"uchar", "red", ""},
                                          {"uchar", "green", ""},
                                          {"uchar", "blue", ""}},
                                         {}};
    const double corners[4][2] = {{0, 0}, {2, 0}, {2, 1}, {0, 1}};
    // Each value is a list of its own, even when it holds one number. The nine lists are the
    // position, the normal (0, 0, 1) and the colour 255, 128, 0.
    for (const auto& corner : corners)
        vertices.rows.push_back({{corner[0]}, {corner[1]}, {0}, {0}, {0}, {1}, {255}, {128}, {0}});
    // One face with four corners. The reader splits it into two triangles, so the tests see 2
    // faces, and 5 edges: the four sides and the diagonal.
    testsupport::PlyElementRows faces{"face", {{"int", "vertex_indices", "uchar"}}, {{{0, 1, 2, 3}}}};
    // The texture name travels in a header comment, and the expected listing shows it as map 4
    // with the model's folder in front.
    return testsupport::plyFile("binary_little_endian", {vertices, faces}, {"comment TextureFile skin.png"});
}

TEST(InspectModel, PlyAsText) {
    const std::string dir = testsupport::makeScratchDir("inspect-model-ply");
    ASSERT_TRUE(testsupport::writeFile(dir + "/square.ply", colouredSquarePly()));
    ToolRun run = inspect(dir + "/square.ply");
    EXPECT_EQ(0, run.status);
    EXPECT_EQ("", run.err);
    // PLY has no names for objects or materials, so the three names are empty. The vertex colours
    // are reported by the flag, while the material's own colour stays white.
    EXPECT_EQ(
        "kind: model\n"
        "link 0: \"\"\n  translation: 0 0 0\n  mesh: \"\"\n    vertices: 4\n    faces: 2\n"
        "    edges: 5\n    bounds: 0 0 0 to 2 1 0\n    material: \"\"\n    colour: 1 1 1 1\n    ambient: 0 0 0 1\n"
        "    specular: 0 0 0 1\n    shininess: 0\n    opacity: 1\n    authored: yes\n    file normals: yes\n"
        "    file colours: yes\n    map 4: \"" +
            platform::joinPath(platform::directoryOf(dir + "/square.ply"), "skin.png") +
            "\" tiling 1 1 offset 0 0\n"
            "totals: 1 links, 1 meshes, 4 vertices, 2 faces\n",
        run.out);
}

TEST(InspectModel, StlAsJson) {
    const std::string dir = testsupport::makeScratchDir("inspect-model-stl");
    // The two triangles share the corners (0, 0, 0) and (1, 1, 0). The file stores six corners,
    // and the expected mesh has four vertices, so equal corners must be merged; 5 edges follow
    // from the shared diagonal.
    const std::vector<testsupport::StlTriangle> triangles = {{{0, 0, 1}, {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}}},
                                                             {{0, 0, 1}, {{{0, 0, 0}, {1, 1, 0}, {0, 1, 0}}}}};
    // The header begins with "solid", as a text STL does, yet the file must be read as binary.
    ASSERT_TRUE(testsupport::writeFile(dir + "/Part.STL", testsupport::binaryStl("solid part", triangles)));
    ToolRun run = inspect("--json " + dir + "/Part.STL");
    EXPECT_EQ(0, run.status);
    EXPECT_EQ("", run.err);
    // The facet normals in the file do not count as normals of its own, so fileNormals is false,
    // and with no material in the format authored is false as well.
    EXPECT_EQ(
        "{\"kind\": \"model\", \"links\": [{\"name\": \"\", \"translation\": [0, 0, 0], \"mesh\": {\"name\": \"\", "
        "\"vertices\": 4, \"faces\": 2, \"edges\": 5, \"boundsMin\": [0, 0, 0], \"boundsMax\": [1, 1, 0], "
        "\"fileNormals\": false, \"fileColours\": false, \"material\": {\"name\": \"\", \"colour\": [1, 1, 1, 1], "
        "\"ambient\": [0, 0, 0, 1], \"specular\": [0, 0, 0, 1], \"shininess\": 0, \"opacity\": 1, \"authored\": false, "
        "\"maps\": []}}}], \"totals\": {\"links\": 1, \"meshes\": 1, \"vertices\": 4, \"faces\": 2}}\n",
        run.out);
}

// One file that the program must refuse. The extension in the file name picks the reader, and the
// bytes end at the first zero, so a case cannot hold binary data with zeros in it.
struct FailureCase {
    const char* name;
    const char* fileName;
    const char* bytes;  // null: the file is not written
};

// The reason after the file name, from the model file entry (the readers word their own causes).
TEST(InspectModel, FailuresSayWhy) {
    const FailureCase cases[] = {
        {"missing OBJ", "missing.obj", nullptr},
        {"not a 3DS file", "bad.3ds", "xx"},
        {"an ASE keyword that fails", "bad.ase", "*MESH_VERTEX 0 0 0 0\n"},
        {"an OBJ without faces", "empty.obj", ""},
        {"a PLY point cloud", "cloud.ply",
         "ply\nformat ascii 1.0\nelement vertex 1\nproperty float x\nproperty float y\nproperty float z\n"
         "end_header\n0 0 0\n"},
        {"a cut binary STL", "cut.STL", "solid but binary, cut short"},
    };
    // The cases share one folder, so their file names must differ: a repeated name would let the
    // missing file exist.
    std::string dir = testsupport::makeScratchDir("inspect-model-fail");
    for (const FailureCase& c : cases) {
        std::string path = dir + "/" + c.fileName;
        if (c.bytes) {
            ASSERT_TRUE(testsupport::writeFile(path, c.bytes));
        }
        ToolRun run = inspect(path);
        EXPECT_EQ(1, run.status) << c.name;
        EXPECT_EQ("", run.out) << c.name;
        const std::string prefix = "orvalis-inspect: " + path + ": ";
        // The exact wording is checked for the missing file alone. For the others the test asks
        // for the prefix and some reason after it.
        if (!c.bytes) {
            EXPECT_EQ(prefix + "no such file\n", run.err) << c.name;
        }
        EXPECT_EQ(0u, run.err.rfind(prefix, 0)) << c.name << ": " << run.err;
        // The 1 allows for the line end, so a message that stops after the file name fails.
        EXPECT_GT(run.err.size(), prefix.size() + 1) << c.name;

        ToolRun json = inspect("--json " + path);
        EXPECT_EQ(1, json.status) << c.name;
        // A missing file is refused without a kind, while an existing one is known as a model even
        // though its reading fails.
        const std::string kind = c.bytes ? "\"kind\": \"model\", " : "";
        // In JSON form the refusal goes to the standard output. The path is put in without
        // escaping, so the scratch folder's name must need none.
        EXPECT_EQ(0u, json.out.rfind("{" + kind + "\"file\": \"" + path + "\", \"refused\": \"", 0))
            << c.name << ": " << json.out;
    }
}

// A grid of some 180 000 triangles: a few tens of milliseconds of reading.
std::string gridObj() {
    // 300 * 300 gives 90 000 vertices, and 299 * 299 squares of two triangles give 178 802
    // triangles.
    constexpr int kSide = 300;
    std::string text;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) text += "v " + std::to_string(x) + " " + std::to_string(y) + " 0.25\n";
    for (int y = 0; y + 1 < kSide; ++y)
        for (int x = 0; x + 1 < kSide; ++x) {
            // OBJ counts vertices from 1, hence the + 1. The first square is "f 1 2 302 301":
            // along the row, up to the next row, and back.
            const int corner = y * kSide + x + 1;
            text += "f " + std::to_string(corner) + " " + std::to_string(corner + 1) + " " +
                    std::to_string(corner + kSide + 1) + " " + std::to_string(corner + kSide) + "\n";
        }
    return text;
}

// The file cut to a third at staggered moments after the program starts: wherever the cut falls
// (before the file is opened, while it is read, after), the program ends by itself, never by a
// signal, and a refusal it prints for a cut during the read says so.
TEST(InspectModel, AFileCutWhileItIsReadNeverEndsItWithASignal) {
    const std::string dir = testsupport::makeScratchDir("inspect-model-cut");
    const std::string model = gridObj();
    const std::string path = dir + "/grid.obj";
    const std::string err = dir + "/err";
    // The delays spread the cut over the program's run. Which part each one hits depends on the
    // machine, so the checks below accept each possible outcome.
    for (int delay : {0, 2, 5, 10, 15, 20, 30, 45, 60}) {
        // The previous round left the file cut, so it is written in full again before the program
        // starts.
        ASSERT_TRUE(testsupport::writeFile(path, model));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Between fork and exec the child does no more than redirect its output, as it shares
            // the test program's copied state.
            const int quiet = open("/dev/null", O_WRONLY);
            // Truncating clears the message of the round before, which would otherwise be read as
            // this round's.
            const int errors = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(quiet, 1);
            dup2(errors, 2);
            execl(ORVALIS_INSPECT, ORVALIS_INSPECT, path.c_str(), static_cast<char*>(nullptr));
            // Reached if the program could not be started. Status 127 fails the check for 0 or 1,
            // and _exit leaves without flushing the buffers copied from the parent or running its
            // exit handlers.
            _exit(127);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        // truncate shortens the existing file in place, so a program that already has it open sees
        // the new length. Writing a new file under the same name would not test that.
        ASSERT_EQ(0, truncate(path.c_str(), static_cast<off_t>(model.size() / 3)));
        int status = 0;
        // The wait comes before the error file is read, so the message is complete, and no child
        // is left over for the next round.
        ASSERT_EQ(child, waitpid(child, &status, 0));
        ASSERT_TRUE(WIFEXITED(status)) << "cut after " << delay << " ms: signal " << WTERMSIG(status);
        const std::string printed = testsupport::readFile(err);
        // Status 0 covers a cut after the reading, and status 1 a refusal.
        EXPECT_TRUE(WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 1) << delay << " ms: " << printed;
        // The message is checked if it appears but not demanded, since no delay is sure to hit the
        // middle of the read.
        if (printed.find("changed") != std::string::npos) {
            EXPECT_EQ("orvalis-inspect: " + path + ": the file changed while it was read\n", printed);
        }
    }
}

}  // namespace
