#pragma once
#include <cstdint>

namespace platform {

// Bytes of physical memory the machine has (0 when the system does not say).
uint64_t physicalMemoryBytes();

}  // namespace platform
