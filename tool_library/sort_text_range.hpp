#pragma once
// The tool library's sort for text arrays.
#include <string>
#include <vector>

namespace tool_library {

// Sorts elements `low` to `high` of `texts` (indexed from 1: element k is texts[k - 1]) in place
// into ascending byte order, a text that begins a longer one first. Shell's method with halving
// gaps; nothing happens when `low` is not below `high`. A range reaching outside the array
// (`low` below 1, `high` past its last element) is an illegal function call, nothing sorted.
void sort_text_range(std::vector<std::string>& texts, int low, int high);

}  // namespace tool_library
