/*
 * Translates window-relative corners to screen positions, then passes them to the toolkit's alert
 * box and returns its answer.
 */
#include "tool_library/window_relative_alert.hpp"

#include "platform/machine/machine.hpp"
#include "platform/toolkit/toolkit.hpp"

namespace tool_library {

std::int16_t window_relative_alert(platform::Machine& machine, int line_style,
                                   std::string_view text, int& row1, int& column1, int& row2,
                                   int& column2, std::string_view label1, std::string_view label2,
                                   std::string_view label3, std::string_view title) {
  auto& toolkit = machine.toolkit();
  if (toolkit.windows_open() == 0)
    return 0;
  // Row 1 means the top interior row, hence the minus one: with that row at 5, row 3 becomes 3 + 4
  // = 7.
  const int row_offset = toolkit.interior_top_row() - 1;
  const int column_offset = toolkit.interior_left_column() - 1;
  // These are the caller's variables, so a repeat call must reset them first or the offsets are
  // added twice.
  row1 += row_offset;
  row2 += row_offset;
  column1 += column_offset;
  column2 += column_offset;
  const int answer =
      toolkit.alert_box(static_cast<platform::toolkit::LineStyle>(line_style), text,
                        {row1, column1, row2, column2}, label1, label2, label3, title);
  return static_cast<std::int16_t>(answer);
}

}  // namespace tool_library
