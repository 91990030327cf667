// A folder's keys sorted in passes of digits: the same order as a stable sort of the bits from
// the low bit up, whatever the number of keys (each size below takes another way through).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/dos/radix_sort.hpp"

namespace {

template <typename Key>
void expect_sorted_as_stable_sort(std::size_t count, unsigned low_bit) {
  std::mt19937_64 random(count + low_bit);
  std::vector<Key> keys(count);
  // Few distinct high parts, so that equal keys must keep their order.
  for (auto& key : keys) key = static_cast<Key>((random() % 97) << low_bit | (random() & 0xFF));
  auto expected = keys;
  std::stable_sort(expected.begin(), expected.end(),
                   [&](Key a, Key b) { return (a >> low_bit) < (b >> low_bit); });
  platform::dos::radix_sort(keys, low_bit);
  EXPECT_EQ(keys, expected) << count << " keys from bit " << low_bit;
}

TEST(RadixSort, SortsAsAStableSortOfTheBitsFromTheLowBitUp) {
  for (const std::size_t count : {0, 1, 500, 5'000, 100'000}) {
    expect_sorted_as_stable_sort<std::uint32_t>(count, 0);
    expect_sorted_as_stable_sort<std::uint64_t>(count, 26);
  }
}

}  // namespace
