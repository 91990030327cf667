#pragma once
// A busy screen to open windows over, a copy of every cell to compare it with later, and a
// toolkit with no window handle left.
#include <vector>

#include "platform/machine/machine.hpp"
#include "platform/screen.hpp"
#include "platform/toolkit/toolkit.hpp"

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

// Opens windows 1 to 10 in a corner, so no handle is free for a dialog; false if one would not.
inline bool open_every_window(platform::Machine& machine) {
  for (int handle = 1; handle <= platform::toolkit::max_windows; ++handle)
    if (!machine.toolkit().open_window(
            handle, {.interior = {2 + handle, 2 + handle, 3 + handle, 8 + handle}}))
      return false;
  return true;
}

}  // namespace toolkit_tests
