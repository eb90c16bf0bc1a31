// A file that shrinks under a guarded mapping reads as zeros, never as a bus error; faults outside a
// guarded range, and every fault once the guards are gone, reach the handler that was there before.
#include "platform/MappingGuard.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <csetjmp>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

namespace {

const size_t kPage = static_cast<size_t>(sysconf(_SC_PAGESIZE));

// Three pages of 'x', mapped privately; the file is cut to one page once mapped.
struct ShrunkMapping {
    // The mapping outlives the descriptor, so closing it straight after mmap is fine. The cut must
    // come after mapping: pages two and three then lie wholly past the end of the file, and
    // touching them raises SIGBUS.
    explicit ShrunkMapping(const std::string& tag) {
        path = testsupport::makeScratchDir(tag) + "/file";
        testsupport::writeFile(path, std::string(3 * kPage, 'x'));
        const int descriptor = open(path.c_str(), O_RDONLY);
        // A private mapping may be writable though the file is opened read-only, since writes go
        // to copied pages and not to the file.
        bytes = static_cast<char*>(mmap(nullptr, 3 * kPage, PROT_READ | PROT_WRITE, MAP_PRIVATE, descriptor, 0));
        close(descriptor);
        truncate(path.c_str(), static_cast<off_t>(kPage));
    }
    // Tests declare the guard after the mapping, so it is destroyed before the pages are unmapped.
    ~ShrunkMapping() { munmap(bytes, 3 * kPage); }
    std::string path;
    char* bytes = nullptr;
};

sigjmp_buf escape;
volatile sig_atomic_t testHandlerCalls = 0;

// Jumps out instead of returning, because a return would run the faulting load again and raise the
// same signal. The escape buffer must therefore be filled by sigsetjmp before the fault.
void testHandler(int) {
    ++testHandlerCalls;
    siglongjmp(escape, 1);
}

struct TestHandler {
    TestHandler() {
        struct sigaction action {};
        action.sa_handler = testHandler;
        sigemptyset(&action.sa_mask);
        sigaction(SIGBUS, &action, &before);
    }
    ~TestHandler() { sigaction(SIGBUS, &before, nullptr); }
    struct sigaction before;
};

}  // namespace

TEST(MappingGuard, PagesTheFileNoLongerBacksReadAsZeros) {
    ShrunkMapping mapping("guard-zeros");
    ASSERT_NE(MAP_FAILED, static_cast<void*>(mapping.bytes));
    platform::MappingGuard guard(mapping.bytes, 3 * kPage);
    EXPECT_FALSE(guard.faulted());
    EXPECT_EQ('x', mapping.bytes[kPage - 1]);
    EXPECT_EQ(0, mapping.bytes[kPage + 1]);
    EXPECT_EQ(0, mapping.bytes[3 * kPage - 1]);
    EXPECT_TRUE(guard.faulted());
}

TEST(MappingGuard, ThreadsGuardTheirOwnMappingsAtOnce) {
    std::vector<std::thread> threads;
    // Each thread writes just its own element, so no lock is needed, and -1 marks a thread that
    // stored no result.
    std::vector<int> zeros(4, -1);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t, &zeros] {
            ShrunkMapping mapping("guard-thread-" + std::to_string(t));
            platform::MappingGuard guard(mapping.bytes, 3 * kPage);
            zeros[t] = mapping.bytes[2 * kPage] == 0 && guard.faulted() ? 1 : 0;
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(std::vector<int>(4, 1), zeros);
}

TEST(MappingGuard, FaultsOutsideGuardedRangesReachThePreviousHandler) {
    ShrunkMapping guarded("guard-inside");
    ShrunkMapping unguarded("guard-outside");
    ASSERT_NE(MAP_FAILED, static_cast<void*>(unguarded.bytes));
    TestHandler handler;
    testHandlerCalls = 0;
    {
        platform::MappingGuard guard(guarded.bytes, 3 * kPage);
        // Returns 0 when first called and 1 after the handler's jump, which skips the load the
        // second time. The second argument saves the signal mask, so the jump also unblocks
        // SIGBUS, which is blocked while its handler runs.
        if (sigsetjmp(escape, 1) == 0) {
            volatile char byte = unguarded.bytes[2 * kPage];
            (void)byte;
        }
        EXPECT_EQ(1, testHandlerCalls);
        EXPECT_FALSE(guard.faulted());
    }
    // A null new action makes sigaction a pure query. The guard's scope has ended by now, so the
    // handler installed before it must be back.
    struct sigaction now {};
    sigaction(SIGBUS, nullptr, &now);
    EXPECT_EQ(reinterpret_cast<void*>(testHandler), reinterpret_cast<void*>(now.sa_handler));
}
