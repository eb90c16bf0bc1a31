// A model file of each reader, or an OBJ's material library, that shrinks or is rewritten after it is mapped and
// before the reader reads it: the load fails with the reason, and no signal ends the process.
#include "model/ModelFile.h"
#include "tests/support/TestPaths.h"
#include "tests/unit/model/ThreeDsBuilder.h"
#include "texture/MappedDataBuffer.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>

namespace {

// None leaves the file alone and serves as the control case. Shrunk moves the end of the file,
// while Rewritten keeps the size and replaces bytes, so the two need different signs to be
// noticed.
enum class Change { None, Shrunk, Rewritten };

// Many pages of text, so that most of it lies beyond a cut to a third.
std::string gridObj(const std::string& header) {
    // 120 by 120 gives 14400 vertex lines and 119 * 119 = 14161 faces.
    constexpr int kSide = 120;
    std::string text = header;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) text += "v " + std::to_string(x) + " " + std::to_string(y) + " 0.5\n";
    for (int y = 0; y + 1 < kSide; ++y)
        for (int x = 0; x + 1 < kSide; ++x) {
            // OBJ counts vertices from 1, hence the + 1. The first face is 1 2 121, and the last
            // is 14279 14280 14399, which stays within the 14400 vertices.
            const int corner = y * kSide + x + 1;
            text += "f " + std::to_string(corner) + " " + std::to_string(corner + 1) + " " +
                    std::to_string(corner + kSide) + "\n";
        }
    return text;
}

std::string plainObj() { return gridObj(""); }
// The material name must be one that library() defines, and m7 is among its m0 to m19999. The
// mtllib name is relative, so the library has to be written beside the model.
std::string objWithLibrary() { return gridObj("mtllib lib.mtl\nusemtl m7\n"); }

std::string library() {
    std::string text;
    for (int i = 0; i < 20000; ++i) text += "newmtl m" + std::to_string(i) + "\nKd 1 0.5 0\n";
    return text;
}

// The faces form a strip in which face i uses vertices i, i + 1 and i + 2, so 6000 vertices give
// 5998 faces. The declared counts come from the same constant as the loops and must stay in step
// with them, so that a refusal can only stem from the change to the file.
std::string aseText() {
    constexpr int kVertices = 6000;
    std::string text = "*GEOMOBJECT {\n*MESH {\n*MESH_NUMVERTEX " + std::to_string(kVertices) + "\n*MESH_NUMFACES " +
                       std::to_string(kVertices - 2) + "\n";
    for (int i = 0; i < kVertices; ++i)
        text += "*MESH_VERTEX " + std::to_string(i) + " " + std::to_string(i) + ".0 1.0 2.0\n";
    for (int i = 0; i + 2 < kVertices; ++i)
        text += "*MESH_FACE " + std::to_string(i) + ": A: " + std::to_string(i) + " B: " + std::to_string(i + 1) +
                " C: " + std::to_string(i + 2) + "\n";
    return text + "}\n}\n";
}

// Built from the inside out, since a chunk is complete only once its content has been added. The
// face count and the vertex numbers are written as 16-bit values, so kVertices has to stay below
// 65536.
std::string threeDsBytes() {
    constexpr int kVertices = 20000;
    testsupport::Chunk faces(0x4120);
    faces.u16(kVertices - 2);
    for (int i = 0; i + 2 < kVertices; ++i) faces.u16(i).u16(i + 1).u16(i + 2).u16(0);
    testsupport::Chunk mesh(0x4100);
    mesh.add(testsupport::vertexList(kVertices)).add(faces);
    return testsupport::threeDsFile(testsupport::Chunk(0x3D3D).add(testsupport::objectBlock("grid", mesh)));
}

// The header has to announce exactly the rows that follow: 20000 vertices, then 19998 faces that
// each start with their corner count, 3.
std::string plyText() {
    constexpr int kVertices = 20000;
    std::string text = "ply\nformat ascii 1.0\nelement vertex " + std::to_string(kVertices) +
                       "\nproperty float x\nproperty float y\nproperty float z\nelement face " +
                       std::to_string(kVertices - 2) + "\nproperty list uchar int vertex_indices\nend_header\n";
    for (int i = 0; i < kVertices; ++i) text += std::to_string(i) + " " + std::to_string(i % 7) + " 0.5\n";
    for (int i = 0; i + 2 < kVertices; ++i)
        text += "3 " + std::to_string(i) + " " + std::to_string(i + 1) + " " + std::to_string(i + 2) + "\n";
    return text;
}

std::string stlText() {
    std::string text = "solid grid\n";
    for (int i = 0; i < 5000; ++i) {
        const std::string x = std::to_string(i);
        text += "facet normal 0 0 1\nouter loop\nvertex " + x + " 0 0\nvertex " + x + " 1 0\nvertex " + x +
                " 0 1\nendloop\nendfacet\n";
    }
    return text + "endsolid grid\n";
}

struct ChangeCase {
    const char* name;
    const char* modelFile;
    // A function rather than the text itself, so a case's large file is built only when that case
    // runs.
    std::string (*model)();
    const char* changedFile;  // the model itself or its library
    Change change;
};

// For the library cases the model stays intact and only lib.mtl changes, so the failure has to
// travel from the nested read up to the model's load. A new reader needs a Shrunk and a Rewritten
// row here.
const ChangeCase kCases[] = {
    {"ObjUnchanged", "grid.obj", plainObj, "grid.obj", Change::None},
    {"ObjShrunk", "grid.obj", plainObj, "grid.obj", Change::Shrunk},
    {"ObjRewritten", "grid.obj", plainObj, "grid.obj", Change::Rewritten},
    {"LibraryShrunk", "grid.obj", objWithLibrary, "lib.mtl", Change::Shrunk},
    {"LibraryRewritten", "grid.obj", objWithLibrary, "lib.mtl", Change::Rewritten},
    {"AseShrunk", "grid.ase", aseText, "grid.ase", Change::Shrunk},
    {"AseRewritten", "grid.ase", aseText, "grid.ase", Change::Rewritten},
    {"ThreeDsShrunk", "grid.3ds", threeDsBytes, "grid.3ds", Change::Shrunk},
    {"ThreeDsRewritten", "grid.3ds", threeDsBytes, "grid.3ds", Change::Rewritten},
    {"PlyShrunk", "grid.ply", plyText, "grid.ply", Change::Shrunk},
    {"PlyRewritten", "grid.ply", plyText, "grid.ply", Change::Rewritten},
    {"StlShrunk", "grid.stl", stlText, "grid.stl", Change::Shrunk},
    {"StlRewritten", "grid.stl", stlText, "grid.stl", Change::Rewritten},
};

// What the hook does, to which file (matched by the end of the name the buffer was given).
std::string changedPath;
std::string changedName;
// Armed by the test just before the load and cleared by the hook once it has acted.
Change change = Change::None;

// Runs for each buffer that reports a mapping, and acts only on the one whose name ends in
// changedName. With changedName "lib.mtl", a buffer named ".../grid.obj" is passed over and the
// later ".../lib.mtl" is changed. The length test has to come first: for a shorter name the
// subtraction would wrap around and compare would throw.
void changeOnceMapped(const std::string& bufferName) {
    if (change == Change::None || bufferName.size() < changedName.size() ||
        bufferName.compare(bufferName.size() - changedName.size(), std::string::npos, changedName) != 0)
        return;
    struct stat status {};
    stat(changedPath.c_str(), &status);
    if (change == Change::Shrunk) {
        // Touching a mapped page that lies wholly beyond the file's new end raises SIGBUS, which
        // is the signal the load has to survive. A failed ASSERT here leaves only the hook, not
        // the test that triggered it.
        ASSERT_EQ(0, truncate(changedPath.c_str(), status.st_size / 3));
    } else {
        // Same size, other bytes: only the modification time tells.
        const int descriptor = open(changedPath.c_str(), O_WRONLY);
        ASSERT_GE(descriptor, 0);
        // Blanks cover the first half from offset 0. The file is opened without O_TRUNC and the
        // write ends before the old end, so the size cannot change.
        const std::string spaces(static_cast<size_t>(status.st_size / 2), ' ');
        EXPECT_EQ(static_cast<ssize_t>(spaces.size()), pwrite(descriptor, spaces.data(), spaces.size(), 0));
        close(descriptor);
    }
    // Makes the change happen once, even if the same file is mapped again during the load.
    change = Change::None;
}

// The hook is set through a static call and the change is described by globals, so both outlive a
// test. TearDown removes the hook and disarms the change, also when a test stopped early or its
// file was never mapped, so nothing leaks into the next test.
class FileChangedWhileRead : public testing::TestWithParam<ChangeCase> {
protected:
    void SetUp() override { MappedDataBuffer::setMappedHook(changeOnceMapped); }
    void TearDown() override {
        MappedDataBuffer::setMappedHook(nullptr);
        change = Change::None;
    }
};

// Written long ago, so that a rewrite now moves the modification time however coarse its clock.
void writeOld(const std::string& path, const std::string& bytes) {
    ASSERT_TRUE(testsupport::writeFile(path, bytes));
    const struct timespec times[2] = {{946684800, 0}, {946684800, 0}};
    // Has to follow the write, which itself sets the modification time to the present.
    ASSERT_EQ(0, utimensat(AT_FDCWD, path.c_str(), times, 0));
}

}  // namespace

TEST_P(FileChangedWhileRead, FailsTheLoadWithTheReason) {
    const ChangeCase& c = GetParam();
    const std::string folder = testsupport::makeScratchDir("file-changed");
    ASSERT_FALSE(folder.empty());
    writeOld(folder + "/" + c.modelFile, c.model());
    // Written for every case, though only objWithLibrary() refers to it.
    writeOld(folder + "/lib.mtl", library());
    changedPath = folder + "/" + c.changedFile;
    changedName = c.changedFile;
    // Armed after both files are in place, so the hook finds complete files with old times.
    change = c.change;

    std::string refusal;
    std::unique_ptr<Model> model(readModelFile(folder + "/" + c.modelFile, ReaderNameRule::ExtensionAnyCase, &refusal));
    if (c.change == Change::None) {
        EXPECT_TRUE(model != nullptr);
        EXPECT_EQ("", refusal);
    } else {
        EXPECT_TRUE(model == nullptr);
        // A null model alone would prove little, since a parser may also reject blanks or a cut
        // text as bad syntax. The exact reason shows that the change itself was noticed.
        EXPECT_EQ(kFileChangedReason, refusal);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, FileChangedWhileRead, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });
