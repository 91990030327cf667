#pragma once
// What the small dialogs' tests share: a busy screen to open the boxes over, a copy of every
// cell to compare with later, where a button's label shows, and a toolkit with no handle left.
#include <string_view>
#include <vector>

#include "platform/machine.hpp"
#include "platform/screen.hpp"
#include "platform/toolkit/toolkit.hpp"

namespace dialog_tests {

// Every cell a different character or attribute from its neighbours.
inline void fill_pattern(platform::Screen& screen) {
  for (int row = 1; row <= platform::screen_rows; ++row)
    for (int column = 1; column <= platform::screen_columns; ++column)
      screen.put(row, column,
                 platform::Cell{static_cast<std::uint8_t>('a' + (row * 5 + column) % 26),
                                static_cast<std::uint8_t>((row * 3 + column) % 128)});
}

inline std::vector<platform::Cell> cells_of(const platform::Screen& screen) {
  std::vector<platform::Cell> cells;
  for (int row = 1; row <= platform::screen_rows; ++row)
    for (int column = 1; column <= platform::screen_columns; ++column)
      cells.push_back(screen.cell(row, column));
  return cells;
}

// The column where `text` (code page 437) starts on a screen row, 0 when it is not there.
inline int column_of(const platform::Screen& screen, int row, std::string_view text) {
  std::string shown;
  for (int column = 1; column <= platform::screen_columns; ++column)
    shown += static_cast<char>(screen.cell(row, column).character);
  const auto found = shown.find(text);
  return found == std::string::npos ? 0 : static_cast<int>(found) + 1;
}

// Opens windows 1 to 10 in a corner, so no handle is free for a dialog.
inline void open_every_window(platform::Machine& machine) {
  auto& toolkit = machine.toolkit();
  for (int handle = 1; handle <= platform::toolkit::max_windows; ++handle) {
    platform::toolkit::WindowSpec spec;
    spec.interior = {2 + handle, 2 + handle, 3 + handle, 8 + handle};
    toolkit.open_window(handle, spec);
  }
}

}  // namespace dialog_tests
