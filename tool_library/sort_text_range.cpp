#include "tool_library/sort_text_range.hpp"

#include <utility>

#include "platform/errors.hpp"

namespace tool_library {

void sort_text_range(std::vector<std::string>& texts, int low, int high) {
  if (low >= high)
    return;
  // The run-time checks every subscript against the array's bounds; a range beyond them is
  // refused before anything moves.
  if (low < 1 || static_cast<std::size_t>(high) > texts.size())
    throw platform::RuntimeError(platform::ErrorKind::illegal_function_call);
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
