#include "platform/MappingGuard.h"

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdint>
#include <mutex>

namespace platform {

namespace {

// A handler may only read plain atomics: the ranges live in a fixed table, never allocated.
struct GuardedRange {
    std::atomic<bool> taken{false};
    std::atomic<uintptr_t> begin{0};
    std::atomic<uintptr_t> end{0};  // rounded up to whole pages
    std::atomic<bool> faulted{false};
};

constexpr int kSlots = 64;
GuardedRange ranges[kSlots];

std::mutex handlerLock;  // guards the two below, never taken in the handler
int guardsAlive = 0;
struct sigaction previousAction;

// The previous disposition, as if ours had not been there. A default one is put back so that the
// faulting instruction, run again on return, ends the process as it would have.
void forward(int signal, siginfo_t* info, void* context) {
    if (previousAction.sa_flags & SA_SIGINFO) {
        previousAction.sa_sigaction(signal, info, context);
        return;
    }
    if (previousAction.sa_handler == SIG_IGN) return;
    if (previousAction.sa_handler == SIG_DFL) {
        std::signal(signal, SIG_DFL);
        if (info->si_code <= 0) raise(signal);  // sent, not a fault: it would not come again
        return;
    }
    previousAction.sa_handler(signal);
}

void onBusError(int signal, siginfo_t* info, void* context) {
    const uintptr_t address = reinterpret_cast<uintptr_t>(info->si_addr);
    const uintptr_t pageSize = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    for (GuardedRange& range : ranges) {
        const uintptr_t begin = range.begin.load(std::memory_order_acquire);
        const uintptr_t end = range.end.load(std::memory_order_acquire);
        // A slot taken or given back meanwhile may pair one guard's begin with another's end.
        if (begin == 0 || range.begin.load(std::memory_order_acquire) != begin) continue;
        if (address < begin || address >= end) continue;
        const uintptr_t page = address & ~(pageSize - 1);
        // Private zero pages take the place of the file's from here on; munmap of the whole range
        // later removes them with the rest.
        void* zeros = mmap(reinterpret_cast<void*>(page), end - page, PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        if (zeros == MAP_FAILED) break;
        range.faulted.store(true, std::memory_order_release);
        return;
    }
    forward(signal, info, context);
}

void installHandler() {
    std::lock_guard<std::mutex> lock(handlerLock);
    if (guardsAlive++ > 0) return;
    struct sigaction action {};
    action.sa_sigaction = onBusError;
    action.sa_flags = SA_SIGINFO | SA_RESTART | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    sigaction(SIGBUS, &action, &previousAction);
}

void restoreHandler() {
    std::lock_guard<std::mutex> lock(handlerLock);
    if (--guardsAlive > 0) return;
    sigaction(SIGBUS, &previousAction, nullptr);
}

}  // namespace

MappingGuard::MappingGuard(void* begin, size_t bytes) : slot(-1) {
    const uintptr_t pageSize = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t first = reinterpret_cast<uintptr_t>(begin);
    const uintptr_t end = first + ((bytes + pageSize - 1) & ~(pageSize - 1));
    for (int i = 0; i < kSlots; ++i) {
        bool expected = false;
        if (!ranges[i].taken.compare_exchange_strong(expected, true)) continue;
        slot = i;
        break;
    }
    if (slot < 0) return;
    GuardedRange& range = ranges[slot];
    range.faulted.store(false);
    // Begin first: until end is set the range is empty.
    range.begin.store(first, std::memory_order_release);
    range.end.store(end, std::memory_order_release);
    installHandler();
}

MappingGuard::~MappingGuard() {
    if (slot < 0) return;
    GuardedRange& range = ranges[slot];
    range.end.store(0, std::memory_order_release);
    range.begin.store(0, std::memory_order_release);
    restoreHandler();
    range.taken.store(false, std::memory_order_release);
}

bool MappingGuard::faulted() const { return slot >= 0 && ranges[slot].faulted.load(std::memory_order_acquire); }

}  // namespace platform
