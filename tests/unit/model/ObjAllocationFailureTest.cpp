// Running out of memory at any allocation of an OBJ load is a failed load: readModelFile returns
// null with its reason, nothing escapes, and nothing is left allocated (the sanitizer tree's leak
// check sees every path). The global operator new of this test binary can be told to fail once.
#include "model/ModelFile.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <string>

namespace {

long allocationsBeforeFailure = -1;  // -1: never fail

void* allocate(std::size_t size) {
    if (allocationsBeforeFailure >= 0 && allocationsBeforeFailure-- == 0) throw std::bad_alloc();
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

TEST(ObjAllocationFailure, EveryFailingAllocationIsAFailedLoad) {
    const std::string folder = testsupport::makeScratchDir("obj-allocation");
    ASSERT_FALSE(folder.empty());
    ASSERT_TRUE(testsupport::writeFile(folder + "/lib.mtl", "newmtl a\nKd 1 0 0\nmap_Kd a.png\nnewmtl b\nmap_Kd a.png\n"));
    ASSERT_TRUE(testsupport::writeFile(folder + "/model.obj",
                                       "mtllib lib.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 1 1\nusemtl a\n"
                                       "f 1/1 2/2 3/1\nf 1/2 2/1 3/2\nusemtl b\nf 3/1 2/1 1/1 2/2\nv 1 1 1\nf -1 1 2\n"));
    const std::string file = folder + "/model.obj";
    bool loaded = false;
    int failures = 0;
    for (long n = 0; n < 100000 && !loaded; ++n) {
        std::string refusal;
        allocationsBeforeFailure = n;
        Model* model = readModelFile(file, ReaderNameRule::ExtensionAnyCase, &refusal);
        const bool failed = allocationsBeforeFailure < 0;
        allocationsBeforeFailure = -1;
        std::unique_ptr<Model> owned(model);
        if (failed) {
            ++failures;
            EXPECT_EQ(nullptr, model) << "allocation " << n;
            EXPECT_EQ("memory ran out", refusal) << "allocation " << n;
        } else {
            loaded = model != nullptr;
            EXPECT_TRUE(loaded) << refusal;
        }
    }
    EXPECT_TRUE(loaded);
    EXPECT_GT(failures, 20);
}

}  // namespace
