#include "persondata/LargePageAllocator.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <numeric>

// Arrays keep their items while they grow past the size that gets room of its own and
// shrink below it again; large room starts on a 2 MB boundary, where huge pages can back it.
TEST(LargePageAllocator, ArraysKeepTheirItemsAcrossTheThreshold) {
    LargeVector<std::uint32_t> items;
    for (std::uint32_t i = 0; i < 3'000'000; ++i)
        items.push_back(i);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(items.data()) % LargePages::Threshold, 0u);
    LargeVector<std::uint32_t> copy = items;
    copy.resize(1000);
    copy.shrink_to_fit();
    items.resize(LargePages::Threshold / sizeof(std::uint32_t) + 1);
    LargeVector<std::uint32_t> expected(items.size());
    std::iota(expected.begin(), expected.end(), 0u);
    EXPECT_EQ(items, expected);
    EXPECT_EQ(std::accumulate(copy.cbegin(), copy.cend(), 0u), 999u * 1000u / 2);
}
