#include "model/ModelMemoryLimit.h"

#include "platform/PhysicalMemory.h"

#include <cstdint>

const char kModelTooLargeReason[] = "the model would need more memory than allowed";

namespace {

uint64_t limitOverride = 0;

}  // namespace

uint64_t modelMemoryLimit() {
    if (limitOverride != 0) return limitOverride;
    const uint64_t physical = platform::physicalMemoryBytes();
    // A system that does not say gets no limit from here; allocation failures still end the load.
    return physical > 0 ? physical / 2 : UINT64_MAX;
}

void overrideModelMemoryLimit(uint64_t bytes) { limitOverride = bytes; }
