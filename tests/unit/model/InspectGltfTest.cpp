// orvalis-inspect on glTF files: the real program lists what the reader leaves out.
#include "tests/support/TestPaths.h"
#include "tests/unit/model/GltfBuilder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace {

// A triangle, a lines primitive beside it, a light extension and an image that is not PNG or JPEG.
std::string leftOutGlb() {
    // The order of the calls matters: the mesh text below refers to accessor 0 by number, so the
    // positions have to be the first accessor added.
    testsupport::GltfBuilder b;
    b.accessor(testsupport::floatBytes({0, 0, 0, 1, 0, 0, 0, 1, 0}), 3, "VEC3", 5126);
    // The returned view index goes into the image entry, so the image data lies in the file's own
    // buffer and not in a file beside it.
    const int webp = b.view("RIFF....WEBP");
    // A primitive without "mode" is a triangle list by the glTF standard, and mode 1 is a list of
    // lines. Both use the same positions, so the totals show whether the second one was counted.
    b.mesh("[{\"attributes\":{\"POSITION\":0}},{\"attributes\":{\"POSITION\":0},\"mode\":1}]");
    // Two extensions are declared, but the tests expect just KHR_lights_punctual in the report:
    // being named here is not enough to be listed as unused.
    b.member("extensionsUsed", "[\"KHR_lights_punctual\",\"KHR_texture_transform\"]");
    b.member("images", "[{\"bufferView\":" + std::to_string(webp) + ",\"mimeType\":\"image/webp\"}]");
    return b.glb();
}

// The arguments go to the shell unquoted, so a path with a space would be split. Output and errors
// share one file, which lets a failed expectation show both.
std::string inspected(const std::string& arguments, int& status) {
    const std::string scratch = testsupport::makeScratchDir("inspect-gltf");
    const std::string command = std::string(ORVALIS_INSPECT) + " " + arguments + " >" + scratch + "/out 2>&1";
    const int raw = std::system(command.c_str());
    // A program ended by a signal has no exit status; -1 stands for that and cannot match an
    // expected 0 or 1.
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return testsupport::readFile(scratch + "/out");
}

TEST(InspectGltf, ListsWhatTheReaderLeavesOut) {
    // The capital extension also checks that the binary form is recognised whatever the case of
    // its name.
    const std::string file = testsupport::makeScratchDir("inspect-gltf-model") + "/model.GLB";
    ASSERT_TRUE(testsupport::writeFile(file, leftOutGlb()));
    int status = -1;
    const std::string text = inspected(file, status);
    EXPECT_EQ(0, status) << text;
    // The lines primitive adds nothing to the totals: 3 vertices and 1 face are the triangle
    // alone.
    EXPECT_NE(std::string::npos,
              text.find("skipped primitive: mesh 0 primitive 1: lines\nunused extension: KHR_lights_punctual\n"
                        "image left out: image 0: neither PNG nor JPEG (image/webp)\ntotals: 1 links, 1 meshes, 3 "
                        "vertices, 1 faces\n"))
        << text;
    const std::string json = inspected("--json " + file, status);
    EXPECT_EQ(0, status) << json;
    EXPECT_NE(
        std::string::npos,
        json.find("], \"skippedPrimitives\": [\"mesh 0 primitive 1: lines\"], \"unusedExtensions\": "
                  "[\"KHR_lights_punctual\"], \"imagesLeftOut\": [\"image 0: neither PNG nor JPEG (image/webp)\"], "
                  "\"totals\": {\"links\": 1, \"meshes\": 1, \"vertices\": 3, \"faces\": 1}}\n"))
        << json;
}

// An extension under extensionsRequired makes the whole file fail with status 1, where one under
// extensionsUsed is merely reported and the status stays 0.
TEST(InspectGltf, RefusalNamesTheExtension) {
    testsupport::GltfBuilder b;
    b.accessor(testsupport::floatBytes({0, 0, 0, 1, 0, 0, 0, 1, 0}), 3, "VEC3", 5126);
    b.mesh("[{\"attributes\":{\"POSITION\":0}}]");
    b.member("extensionsRequired", "[\"EXT_meshopt_compression\"]");
    const std::string file = testsupport::makeScratchDir("inspect-gltf-model") + "/model.gltf";
    ASSERT_TRUE(testsupport::writeFile(file, b.gltfWithDataUri()));
    int status = -1;
    const std::string text = inspected(file, status);
    EXPECT_EQ(1, status);
    // The whole output is compared, so a refusal must not print a partial listing before its
    // message.
    EXPECT_EQ("orvalis-inspect: " + file +
                  ": glTF requires the extension EXT_meshopt_compression, which this reader does not implement\n",
              text);
}

}  // namespace
