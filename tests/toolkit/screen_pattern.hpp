#pragma once
// A busy screen to open windows over, and a copy of every cell to compare it with later.
#include <vector>

#include "platform/screen.hpp"

namespace toolkit_tests {

// Every cell a different character or attribute from its neighbours.
inline void fill_pattern(platform::Screen& screen) {
  for (int row = 1; row <= platform::screen_rows; ++row)
    for (int column = 1; column <= platform::screen_columns; ++column)
      screen.put(row, column,
                 platform::Cell{static_cast<std::uint8_t>('A' + (row * 7 + column) % 26),
                                static_cast<std::uint8_t>((row + column * 3) % 128)});
}

inline std::vector<platform::Cell> cells_of(const platform::Screen& screen) {
  std::vector<platform::Cell> cells;
  for (int row = 1; row <= platform::screen_rows; ++row)
    for (int column = 1; column <= platform::screen_columns; ++column)
      cells.push_back(screen.cell(row, column));
  return cells;
}

}  // namespace toolkit_tests
