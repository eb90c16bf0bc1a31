// Memory that runs out anywhere in a 3DS, ASE, PLY or STL load: every allocation of the load fails in turn.
// Each failure must reach the model file entry as a refusal, never as an escaped exception; in the
// sanitizer tree leak detection then shows that the readers freed what they had made.
#include "model/ModelFile.h"
#include "tests/support/MeshFiles.h"
#include "tests/support/TestPaths.h"
#include "tests/unit/model/ThreeDsBuilder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <string>

namespace {

// -1: no allocation fails; n: the allocation after n more succeeds fails, once.
long allocationsBeforeFailure = -1;

// The counter is tested and lowered in one step. Set to 2, it lets two calls through (2 to 1, 1 to
// 0), and the third finds 0, throws and leaves -1. That disarms it, so allocations made while the
// failure is handled succeed. At -1 the first test already fails and the counter stays as it is.
void* allocate(std::size_t size) {
    if (allocationsBeforeFailure >= 0 && allocationsBeforeFailure-- == 0) throw std::bad_alloc();
    // malloc(0) may return null, which would look like exhausted memory, while operator new must
    // return a non-null pointer for size 0. Hence at least one byte is requested.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

}  // namespace

namespace {

// The nothrow forms must report failure as null. Going through allocate() keeps them in the same
// countdown, so their failures are tried as well.
void* allocateOrNull(std::size_t size) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace

// Every unaligned form, so that all of them pair with the one free.
void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocateOrNull(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocateOrNull(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
// The nothrow deletes run when a constructor throws inside a nothrow new expression. They must
// free what the matching new took from malloc.
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

namespace {

using testsupport::Chunk;
using testsupport::faceList;
using testsupport::materialBlock;
using testsupport::objectBlock;
using testsupport::threeDsFile;
using testsupport::vertexList;

// Called with a material name the file defines and with one it does not, so the failures also fall
// into both outcomes of the lookup. The group lists no faces: its count is 0.
Chunk mesh(const std::string& material) {
    return Chunk(0x4100)
        .add(vertexList(4))
        .add(Chunk(0x4140).u16(4).f32(0).f32(0).f32(1).f32(0).f32(1).f32(1).f32(0).f32(1))
        .add(faceList({{0, 1, 2}, {2, 3, 0}}).add(Chunk(0x4130).text(material).u16(0)));
}

// The two objects differ on purpose: the first refers to material 0 and uses one texture vertex
// for all three corners, the second has no material reference and one texture vertex per corner.
const char kAse[] =
    "*MATERIAL 0\r\n*BITMAP \"w.jpg\"\r\n"
    "*GEOMOBJECT {\r\n*NODE_NAME \"a\"\r\n*MESH_NUMVERTEX 3\r\n*MESH_NUMFACES 1\r\n"
    "*MESH_VERTEX 0 0 0 0\r\n*MESH_VERTEX 1 1 0 0\r\n*MESH_VERTEX 2 0 1 0\r\n*MESH_FACE 0: A: 0 B: 1 C: 2\r\n"
    "*MESH_NUMTVERTEX 1\r\n*MESH_TVERT 0 0 0 0\r\n*MESH_NUMTVFACES 1\r\n*MESH_TFACE 0 0 0 0\r\n*MATERIAL_REF 0\r\n}\r\n"
    "*GEOMOBJECT {\r\n*NODE_NAME \"b\"\r\n*MESH_NUMVERTEX 3\r\n*MESH_NUMFACES 1\r\n"
    "*MESH_VERTEX 0 0 0 0\r\n*MESH_VERTEX 1 1 0 0\r\n*MESH_VERTEX 2 0 1 0\r\n*MESH_FACE 0: A: 0 B: 1 C: 2\r\n"
    "*MESH_NUMTVERTEX 3\r\n*MESH_TVERT 0 0 0 0\r\n*MESH_TVERT 1 1 0 0\r\n*MESH_TVERT 2 0 1 0\r\n"
    "*MESH_NUMTVFACES 1\r\n*MESH_TFACE 0 0 1 2\r\n}\r\n";

// Fails the first, the second, ... allocation of reading the file until a read completes untouched;
// returns how many reads failed.
int failEachAllocation(const std::string& path) {
    // No upper bound is needed: the loop ends once the load makes no more than n allocations. A
    // load of 3 allocations fails for n = 0, 1 and 2, then completes at n = 3 with the counter at
    // 0, and 3 is returned.
    for (long n = 0;; ++n) {
        std::string refusal;
        allocationsBeforeFailure = n;
        Model* model = readModelFile(path, ReaderNameRule::ExtensionAnyCase, &refusal);
        // Only a failure that fired takes the counter below zero; exactly n allocations leave it
        // at 0. It must be read before the next line resets it.
        const bool failed = allocationsBeforeFailure < 0;
        // After an untouched read the counter may still be armed, and the failure would then hit
        // the allocations of the expectations and their messages.
        allocationsBeforeFailure = -1;
        // Each round owns its model, so a completed load is freed too and does not show up as a
        // leak.
        std::unique_ptr<Model> owned(model);
        if (!failed) {
            EXPECT_NE(model, nullptr) << path;
            EXPECT_EQ(refusal, "") << path;
            return static_cast<int>(n);
        }
        EXPECT_EQ(model, nullptr) << path << ", allocation " << n;
        EXPECT_EQ(refusal, "memory ran out") << path << ", allocation " << n;
    }
}

TEST(ReaderAllocationFailure, EveryFailureIsARefusalThatFreesWhatWasMade) {
    const std::string dir = testsupport::makeScratchDir("allocation-failure");
    const std::string threeDs = dir + "/two.3ds";
    const std::string ase = dir + "/two.ase";
    ASSERT_TRUE(testsupport::writeFile(
        threeDs, threeDsFile(Chunk(0x3D3D)
                                 .add(materialBlock("m", "m.jpg"))
                                 .add(objectBlock("a", mesh("m")))
                                 .add(objectBlock("b", mesh("none"))))));
    ASSERT_TRUE(testsupport::writeFile(ase, kAse));
    // The floor shows that the load was really cut off at many points; a load that stopped early
    // would complete after a few rounds and prove little.
    EXPECT_GT(failEachAllocation(threeDs), 20);
    EXPECT_GT(failEachAllocation(ase), 20);
}

TEST(ReaderAllocationFailure, PlyAndStlLoadsFreeWhatWasMadeToo) {
    const std::string dir = testsupport::makeScratchDir("allocation-failure-ply-stl");
    testsupport::PlyElementRows vertices{"vertex",
                                         {{"float", "x", ""}, {"float", "y", ""}, {"float", "z", ""}},
                                         {{{0}, {0}, {0}}, {{1}, {0}, {0}}, {{1}, {1}, {0}}, {{0}, {1}, {0}}}};
    testsupport::PlyElementRows faces{"face", {{"int", "vertex_indices", "uchar"}}, {{{0, 1, 2, 3}}}};
    // The second triangle has a zero normal, and ascii.stl repeats both triangles under two
    // solids, so failures can also strike after a first solid has been read.
    const std::vector<testsupport::StlTriangle> triangles = {{{0, 0, 1}, {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}}},
                                                             {{0, 0, 0}, {{{0, 0, 0}, {1, 1, 0}, {0, 1, 0}}}}};
    const std::pair<std::string, std::string> files[] = {
        {"ascii.ply", testsupport::plyFile("ascii", {vertices, faces}, {"comment TextureFile t.png"})},
        {"binary.ply", testsupport::plyFile("binary_big_endian", {vertices, faces})},
        {"binary.stl", testsupport::binaryStl("", triangles)},
        {"ascii.stl", testsupport::asciiStl({{"a", triangles}, {"b", triangles}})},
    };
    for (const auto& file : files) {
        ASSERT_TRUE(testsupport::writeFile(dir + "/" + file.first, file.second));
        EXPECT_GT(failEachAllocation(dir + "/" + file.first), 5) << file.first;
    }
}

}  // namespace
