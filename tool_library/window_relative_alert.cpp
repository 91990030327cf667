/*
 * Shifts an alert box's corners by the position of the current window's interior, hands the
 * shifted corners back through the caller's variables and passes the same ones to the toolkit's
 * alert box.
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
  // Tested before the conversion, which needs a current window to measure from.
  if (toolkit.windows_open() == 0)
    return 0;
  const platform::toolkit::Corners corners = on_screen(toolkit, {row1, column1, row2, column2});
  // Calling again with the same variables would shift them a second time, so a caller must set
  // window-relative values afresh before each call.
  row1 = corners.top_row;
  column1 = corners.left_column;
  row2 = corners.bottom_row;
  column2 = corners.right_column;
  const int answer = toolkit.alert_box(static_cast<platform::toolkit::LineStyle>(line_style), text,
                                       corners, label1, label2, label3, title);
  return static_cast<std::int16_t>(answer);
}

platform::toolkit::Corners on_screen(const platform::toolkit::Toolkit& toolkit,
                                     platform::toolkit::Corners window_relative) {
  // Positions count from 1, hence the minus 1: with the interior starting at row 5, column 10, the
  // offsets are 4 and 9, and row 2, column 3 becomes row 6, column 12.
  const int row_offset = toolkit.interior_top_row() - 1;
  const int column_offset = toolkit.interior_left_column() - 1;
  return {window_relative.top_row + row_offset, window_relative.left_column + column_offset,
          window_relative.bottom_row + row_offset, window_relative.right_column + column_offset};
}

}  // namespace tool_library
