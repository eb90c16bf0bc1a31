/*
 * Counts by opening /dev/null until upTo or the first failure.
 */
#include "platform/FreeDescriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <vector>

namespace platform {

int freeDescriptors(int upTo) {
    std::vector<int> held;
    while (static_cast<int>(held.size()) < upTo) {
        const int descriptor = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (descriptor < 0) break;
        held.push_back(descriptor);
    }
    // Closed only after counting, since an earlier close would let the same descriptor be counted
    // twice.
    for (int descriptor : held) ::close(descriptor);
    return static_cast<int>(held.size());
}

}  // namespace platform
