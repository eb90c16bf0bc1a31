#pragma once
#include <algorithm>
#include <cstdint>

// Keeps a reader's memory proportional to its file: the arrays that counts read from the file ask
// for may together claim no more bytes than the file holds. In a sound file every element is
// described by bytes of its own, so the budget never cuts one; in a damaged file a count beyond
// what is left is cut to it.
class ReadBudget {
public:
    explicit ReadBudget(int64_t fileBytes) : bytesLeft(std::max<int64_t>(fileBytes, 0)) {}

    // The part of count (taken as 0 when negative) that the budget still allows at bytesEach each.
    int32_t take(int32_t count, int32_t bytesEach) {
        int64_t granted = std::min<int64_t>(std::max(count, 0), bytesLeft / bytesEach);
        bytesLeft -= granted * bytesEach;
        return static_cast<int32_t>(granted);
    }

private:
    int64_t bytesLeft;
};
