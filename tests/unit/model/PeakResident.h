#pragma once
#include <cstdint>
#include <functional>

namespace testsupport {

// The most resident memory that work adds, in bytes, measured in a child process of this one with
// the heap's free pages given back first, so that memory the test freed before neither hides nor
// adds to it; -1 when it cannot be measured.
int64_t peakResidentGrowth(const std::function<void()>& work);

}  // namespace testsupport
