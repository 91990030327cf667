#include "tool_library/sort_text_range.hpp"

#include <utility>

namespace tool_library {

void sort_text_range(std::vector<std::string>& texts, int low, int high) {
  if (low >= high)
    return;
  // Index k of the run-time's array is element k - 1 here. std::string compares its bytes as
  // unsigned characters, which is the run-time's order (accented letters after Z).
  auto element = [&texts](int k) -> std::string& { return texts[static_cast<std::size_t>(k - 1)]; };
  int gap = high - low + 1;
  while (gap > 1) {
    gap /= 2;
    for (int i = low; i <= high - gap; ++i)
      for (int j = i; j >= low && element(j) > element(j + gap); j -= gap)
        std::swap(element(j), element(j + gap));
  }
}

}  // namespace tool_library
