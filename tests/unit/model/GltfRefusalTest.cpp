// Why the glTF reader refuses a file: every malformed input with its exact reason.
#include "model/ModelFile.h"
#include "model/ModelMemoryLimit.h"
#include "tests/support/TestPaths.h"
#include "tests/unit/model/GltfBuilder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace {

using testsupport::floatBytes;
using testsupport::GltfBuilder;
using testsupport::u8Bytes;

// Feeds the reader one broken or unsupported file per case and checks the exact text of the reason
// it gives. Most cases start from triangle, a small valid document, and spoil one thing in it,
// either in the JSON through GltfBuilder or in the finished GLB bytes through withUint32. The test
// writes the bytes to a scratch file, sets the case's memory limit and then reads. The limit is
// shared state outside the test, so the fixture resets it after each case.
constexpr int kFloat = 5126;

// One triangle with 36 bytes of positions in accessor 0, the size that several reasons and views
// below count on. primitiveExtra is raw JSON placed after the attributes, so it has to begin with
// a comma.
GltfBuilder triangle(const std::string& primitiveExtra = "") {
    GltfBuilder b;
    b.accessor(floatBytes({0, 0, 0, 1, 0, 0, 0, 1, 0}), 3, "VEC3", kFloat);
    b.mesh("[{\"attributes\":{\"POSITION\":0}" + primitiveExtra + "}]");
    return b;
}

// Overwrites four bytes of a copy, in the host's byte order; at + 4 must not exceed the size. In a
// GLB, offset 4 holds the version, 8 the total length and 12 the length of the JSON chunk.
std::string withUint32(std::string bytes, size_t at, uint32_t value) {
    std::memcpy(&bytes[at], &value, 4);
    return bytes;
}

struct RefusalCase {
    const char* label;
    // Returns raw bytes instead of a builder, because some cases are not valid GLB or JSON at all.
    std::function<std::string()> bytes;  // the file's content
    const char* extension;
    std::string reason;
    uint64_t memoryLimit = 0;  // 0: the machine's
};

// A GLB has 12 bytes of header and 8 of chunk header before its JSON, hence the 20 in the reasons.
// Lengths that depend on the generated JSON are computed from the same builder call, so a change
// in its output does not break the texts.
const RefusalCase kCases[] = {
    {"GlbShorterThanHeaders", [] { return std::string("glTF\2\0\0\0", 8); }, "glb",
     "GLB of 8 bytes, shorter than its headers (20 bytes)"},
    {"GlbWithoutMagic", [] { return "gltf" + triangle().glb().substr(4); }, "glb", "GLB without the glTF magic"},
    {"GlbVersionOne", [] { return withUint32(triangle().glb(), 4, 1); }, "glb", "GLB version 1 (only 2 is read)"},
    {"GlbLongerThanTheFile", [] { return withUint32(triangle().glb(), 8, 100000); }, "glb",
     "GLB header says 100000 bytes, the file holds " + std::to_string(triangle().glb().size())},
    {"GlbJsonChunkBeyondTheEnd", [] { return withUint32(triangle().glb(), 12, 5000); }, "glb",
     "GLB JSON chunk of 5000 bytes, " + std::to_string(triangle().glb().size() - 20) + " are there"},
    {"GlbBinChunkBeyondTheEnd",
     [] {
         const std::string glb = triangle().glb();
         // Joins the two low bytes of the JSON length, enough while the JSON stays below 65536
         // bytes. The casts keep a char above 127 from turning negative. The BIN chunk begins at
         // 20 + jsonLength with its own length, which the next line overwrites.
         const uint32_t jsonLength = static_cast<uint8_t>(glb[12]) | static_cast<uint8_t>(glb[13]) << 8;
         return withUint32(glb, 20 + jsonLength, 4000);
     },
     "glb", "GLB BIN chunk of 4000 bytes, 36 are there"},
    {"NotJson", [] { return std::string("{\"asset\": [}"); }, "gltf",
     "glTF parser: [json.exception.parse_error.101] parse error at line 1, column 12: syntax error while parsing "
     "value - unexpected '}'; expected '[', '{', or a literal"},
    {"EmptyAsset", [] { return std::string("{\"asset\": {}}"); }, "gltf",
     "glTF parser: \"asset\" object not found in .gltf or not an object type"},
    {"NestedTooDeep",
     [] {
         GltfBuilder b = triangle();
         // 300 arrays inside the document's object make 301 levels, well past the limit.
         b.member("extras", std::string(300, '[') + std::string(300, ']'));
         return b.gltfWithDataUri();
     },
     "gltf", "glTF JSON nested more than 256 levels deep"},
    {"RequiresDraco",
     [] {
         GltfBuilder b = triangle();
         // The triangle itself is not compressed; requiring the extension is enough for a refusal.
         b.member("extensionsRequired", "[\"KHR_draco_mesh_compression\"]");
         return b.gltfWithDataUri();
     },
     "gltf", "glTF requires the extension KHR_draco_mesh_compression, which this reader does not implement"},
    {"RequiresMeshoptWithoutBufferData",
     [] {
         GltfBuilder b = triangle();
         b.member("extensionsRequired", "[\"EXT_meshopt_compression\"]");
         // This buffer has a length but no uri, yet the reason must name the extension and not the
         // absent data.
         b.member("buffers", "[{\"byteLength\":36}]");
         return b.json("");
     },
     "gltf", "glTF requires the extension EXT_meshopt_compression, which this reader does not implement"},
    {"MissingBin", [] { return triangle().json("gone.bin"); }, "gltf", "glTF parser: File not found : gone.bin"},
    {"AccessorBeyondItsView",
     [] {
         GltfBuilder b;
         // Nine floats are three elements, while the count claims four: 48 bytes wanted from a
         // view of 36.
         b.accessor(floatBytes({0, 0, 0, 1, 0, 0, 0, 1, 0}), 4, "VEC3", kFloat);
         b.mesh("[{\"attributes\":{\"POSITION\":0}}]");
         return b.glb();
     },
     "glb", "mesh 0 primitive 0: accessor 0: 4 elements from byte 0 reach outside buffer view 0"},
    {"ViewBeyondItsBuffer",
     [] {
         GltfBuilder b = triangle();
         // 8 + 36 = 44, which is 8 bytes past the end of the 36-byte buffer.
         b.member("bufferViews", "[{\"buffer\":0,\"byteOffset\":8,\"byteLength\":36}]");
         return b.glb();
     },
     "glb", "mesh 0 primitive 0: accessor 0: buffer view 0 lies outside its buffer"},
    {"ImageViewBeyondItsBuffer",
     [] {
         GltfBuilder b = triangle();
         // View 0 stays valid, so only the image's view, ending at byte 1030, can cause the
         // refusal.
         b.member("bufferViews",
                  "[{\"buffer\":0,\"byteLength\":36},{\"buffer\":0,\"byteOffset\":30,\"byteLength\":1000}]");
         b.member("images", "[{\"bufferView\":1,\"mimeType\":\"image/png\"}]");
         return b.glb();
     },
     "glb", "glTF parser: image 0: buffer view 1 lies outside its buffer"},
    {"StrideBelowTheElement",
     [] {
         GltfBuilder b;
         // Three floats take 12 bytes, so a stride of 8 would make neighbouring elements overlap.
         b.accessor(floatBytes({0, 0, 0, 1, 0, 0, 0, 1, 0}), 3, "VEC3", kFloat, 8);
         b.mesh("[{\"attributes\":{\"POSITION\":0}}]");
         return b.glb();
     },
     "glb", "mesh 0 primitive 0: accessor 0: byte stride 8 below its 12-byte elements"},
    {"IndexBeyondTheVertices",
     [] {
         // The primitive names accessor 1 before it exists; the next call adds it as the second
         // accessor.
         GltfBuilder b = triangle(",\"indices\":1");
         b.accessor(u8Bytes({0, 1, 3}), 3, "SCALAR", 5121);
         return b.glb();
     },
     "glb", "mesh 0 primitive 0: accessor 1: index 3 beyond its 3 vertices"},
    {"IndicesOfFloats",
     [] {
         // Points the indices at the positions, which are wrong both as VEC3 and as floats. The
         // expected reason is the element type.
         GltfBuilder b = triangle(",\"indices\":0");
         return b.glb();
     },
     "glb", "mesh 0 primitive 0: accessor 0: element type 3 is not one this attribute takes"},
    {"PositionsOfUnsignedInts",
     [] {
         GltfBuilder b;
         // 36 bytes fit three VEC3 of 32-bit values, so the component type is the only thing
         // wrong.
         b.accessor(std::string(36, '\0'), 3, "VEC3", 5125);
         b.mesh("[{\"attributes\":{\"POSITION\":0}}]");
         return b.glb();
     },
     "glb", "mesh 0 primitive 0: accessor 0: component type 5125 is not one this attribute takes"},
    {"NormalsForFewerVertices",
     [] {
         GltfBuilder b = triangle();
         b.accessor(floatBytes({0, 0, 1, 0, 0, 1}), 2, "VEC3", kFloat);
         // Writes the mesh list anew, because the one from triangle has no NORMAL. Six floats make
         // two normals for three positions.
         b.member("meshes", "[{\"primitives\":[{\"attributes\":{\"POSITION\":0,\"NORMAL\":1}}]}]");
         return b.glb();
     },
     "glb", "mesh 0 primitive 0: accessor 1 (NORMAL): 2 elements for 3 positions"},
    {"SparseIndexBeyondTheCount",
     [] {
         GltfBuilder b;
         b.view(floatBytes({0, 0, 0, 1, 0, 0, 0, 1, 0}));
         b.view(u8Bytes({3}));
         b.view(floatBytes({1, 1, 1}));
         // Views 0, 1 and 2 are the base, the sparse index and its value, in the order added
         // above. Valid indices are 0 to 2.
         b.accessorJson(
             "{\"bufferView\":0,\"componentType\":5126,\"count\":3,\"type\":\"VEC3\",\"sparse\":{"
             "\"count\":1,\"indices\":{\"bufferView\":1,\"componentType\":5121},\"values\":{\"bufferView\":2}}}");
         b.mesh("[{\"attributes\":{\"POSITION\":0}}]");
         return b.glb();
     },
     "glb", "mesh 0 primitive 0: accessor 0: sparse index 3 beyond its 3 elements"},
    {"AttributeOfNoAccessor", [] { return triangle(",\"indices\":7").glb(); }, "glb",
     "glTF parser: primitive indices accessor out of bounds"},
    {"ModeGltfLacks", [] { return triangle(",\"mode\":9").glb(); }, "glb",
     "mesh 0 primitive 0: primitive mode 9 is not one glTF defines"},
    {"NodeCycle",
     [] {
         GltfBuilder b = triangle();
         // Node 0 leads to node 1 and back to 0, so a walk that did not remember visited nodes
         // would never end.
         b.member("nodes", "[{\"children\":[1]},{\"mesh\":0,\"children\":[0]}]");
         return b.glb();
     },
     "glb", "node 0 is reached twice (the nodes do not form trees)"},
    {"NodeOfNoMesh",
     [] {
         GltfBuilder b = triangle();
         b.member("nodes", "[{\"mesh\":3}]");
         return b.glb();
     },
     "glb", "mesh 3 does not exist"},
    {"OnlyLines", [] { return triangle(",\"mode\":1").glb(); }, "glb", "glTF scene draws no triangles"},
    {"AboveTheMemoryLimit", [] { return triangle().glb(); }, "glb", kModelTooLargeReason, 600},
};

class GltfRefusal : public ::testing::TestWithParam<RefusalCase> {
protected:
    // Runs even when an ASSERT ended the test early, so the 600-byte limit of one case cannot
    // reach later tests in the same process.
    void TearDown() override { overrideModelMemoryLimit(0); }
};

TEST_P(GltfRefusal, SaysWhy) {
    const RefusalCase& c = GetParam();
    const std::string path = testsupport::makeScratchDir("gltf-refusal") + "/model." + c.extension;
    ASSERT_TRUE(testsupport::writeFile(path, c.bytes()));
    // Must come before the read; 0 leaves the machine's own limit in force.
    overrideModelMemoryLimit(c.memoryLimit);
    std::string refusal;
    std::unique_ptr<Model> model(readModelFile(path, ReaderNameRule::ExtensionAnyCase, &refusal));
    // A file that was read after all would leave the refusal empty and fail here; the unique_ptr
    // then frees the model.
    EXPECT_EQ(c.reason, refusal);
}

INSTANTIATE_TEST_SUITE_P(Cases, GltfRefusal, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) {
                             return std::string(info.param.label);
                         });

}  // namespace
