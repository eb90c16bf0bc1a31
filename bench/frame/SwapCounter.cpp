// Preloaded into the viewer: counts glXSwapBuffers calls in a 64-bit counter at the start of the file
// named by ORVALIS_SWAP_COUNT, kept mapped so a reader sees every swap without a system call per frame.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>

struct _XDisplay;
typedef unsigned long GLXDrawable;
using SwapBuffers = void (*)(_XDisplay*, GLXDrawable);

namespace {

std::atomic<uint64_t>* mappedCounter() {
    static std::atomic<uint64_t>* counter = []() -> std::atomic<uint64_t>* {
        const char* path = std::getenv("ORVALIS_SWAP_COUNT");
        if (!path) return nullptr;
        int file = ::open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (file < 0) return nullptr;
        void* memory = MAP_FAILED;
        if (::ftruncate(file, sizeof(uint64_t)) == 0)
            memory = ::mmap(nullptr, sizeof(uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
        ::close(file);
        return memory == MAP_FAILED ? nullptr : static_cast<std::atomic<uint64_t>*>(memory);
    }();
    return counter;
}

}  // namespace

extern "C" void glXSwapBuffers(_XDisplay* display, GLXDrawable drawable) {
    static SwapBuffers real = reinterpret_cast<SwapBuffers>(::dlsym(RTLD_NEXT, "glXSwapBuffers"));
    if (std::atomic<uint64_t>* counter = mappedCounter()) counter->fetch_add(1, std::memory_order_relaxed);
    if (real) real(display, drawable);
}
