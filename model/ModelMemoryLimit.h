#pragma once
#include <cstdint>

// The most memory one model load may be predicted to need: half of the machine's physical memory.
// Readers predict what their result will take before allocating it and refuse a load above this.
uint64_t modelMemoryLimit();

// Test seam: the limit becomes `bytes` instead of the machine's; 0 gives the machine's back.
void overrideModelMemoryLimit(uint64_t bytes);

// The refusal reason of a load predicted above the limit.
extern const char kModelTooLargeReason[];
