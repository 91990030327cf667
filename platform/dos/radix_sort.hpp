#pragma once
// Sorting a folder's keys in passes of 8 or 16 bits rather than n log n comparisons: the time
// per name stays the same whatever the folder's size, and a folder is never sorted by name.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace platform::dos {

// Sorts `keys` by their bits from `low_bit` up; the order of keys that agree there stays as it
// was. Few keys are sorted as usual.
template <typename Key>
void radix_sort(std::vector<Key>& keys, unsigned low_bit = 0) {
  constexpr std::size_t few = 1024;
  if (keys.size() < few) {
    std::stable_sort(keys.begin(), keys.end(),
                     [&](Key a, Key b) { return (a >> low_bit) < (b >> low_bit); });
    return;
  }
  // Digits of 16 bits pay for their 65,536 counters only over many keys: fewer take 8.
  const unsigned digit_bits = keys.size() < (std::size_t{1} << 16) ? 8 : 16;
  const std::size_t digits = std::size_t{1} << digit_bits;
  std::vector<Key> other(keys.size());
  std::vector<std::size_t> starts(digits + 1);
  for (unsigned shift = low_bit; shift < sizeof(Key) * 8; shift += digit_bits) {
    std::fill(starts.begin(), starts.end(), 0);
    for (const Key key : keys) ++starts[((key >> shift) & (digits - 1)) + 1];
    for (std::size_t i = 1; i < starts.size(); ++i) starts[i] += starts[i - 1];
    for (const Key key : keys) other[starts[(key >> shift) & (digits - 1)]++] = key;
    keys.swap(other);
  }
}

}  // namespace platform::dos
