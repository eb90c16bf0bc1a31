// The readers' working arrays: small ones from the heap, big ones in pages of their own, both
// holding what is written, handed on by a move, and a request the system cannot meet a bad_alloc.
#include "model/PageArray.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <utility>

namespace {

TEST(PageArray, SmallAndBigArraysHoldWhatIsWritten) {
    for (size_t count : {size_t{1}, size_t{1000}, PageArray<int32_t>::kOwnPagesFrom / sizeof(int32_t),
                         size_t{3} << 20}) {
        PageArray<int32_t> array(count);
        ASSERT_TRUE(array) << count;
        for (size_t i = 0; i < count; ++i) array[i] = static_cast<int32_t>(i * 7);
        int64_t sum = 0;
        for (size_t i = 0; i < count; ++i) sum += array[i];
        EXPECT_EQ(static_cast<int64_t>(7 * (count - 1) * count / 2), sum) << count;
    }
    EXPECT_FALSE(PageArray<int32_t>(0));
    EXPECT_FALSE(PageArray<int32_t>());
}

TEST(PageArray, AMoveHandsTheStorageOn) {
    PageArray<float> big(size_t{1} << 20);
    big[5] = 2.5f;
    float* storage = big.get();
    PageArray<float> moved(std::move(big));
    EXPECT_EQ(storage, moved.get());
    EXPECT_FALSE(big);
    PageArray<float> assigned;
    assigned = std::move(moved);
    EXPECT_EQ(2.5f, assigned[5]);
    assigned = PageArray<float>(16);
    assigned[15] = 1.0f;
    EXPECT_EQ(1.0f, assigned[15]);
}

TEST(PageArray, MoreThanTheSystemCanGiveIsABadAlloc) {
    EXPECT_THROW(PageArray<uint64_t>(size_t{1} << 60), std::bad_alloc);
}

}  // namespace
