#pragma once

namespace platform {

// How many more file descriptors the process can open right now, counted up to upTo (opened and
// closed again, so the answer is what the limit and the open ones leave).
int freeDescriptors(int upTo);

}  // namespace platform
