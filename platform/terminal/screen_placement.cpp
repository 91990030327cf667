/*
 * Splits the spare terminal cells into top and left offsets, then subtracts those same offsets
 * from mouse positions.
 */
#include "platform/terminal/screen_placement.hpp"

#include <algorithm>

#include "platform/screen.hpp"

namespace platform::terminal {

ScreenPlacement place_screen(TerminalSize terminal) {
  ScreenPlacement placement;
  placement.terminal = terminal;
  // An odd spare row goes below: 30 rows give top 2; 20 would give -2, so 0.
  placement.top = std::max(0, (terminal.rows - screen_rows) / 2);
  placement.left = std::max(0, (terminal.columns - screen_columns) / 2);
  return placement;
}

MouseReport to_screen(MouseReport report, const ScreenPlacement& placement) {
  // Rows are 1-based: with top 2, terminal row 3 becomes 1.
  report.row = std::clamp(report.row - placement.top, 1, screen_rows);
  report.column = std::clamp(report.column - placement.left, 1, screen_columns);
  return report;
}

}  // namespace platform::terminal
