// Moving a window by its title bar and resizing it by its bottom-right corner, with the mouse.
#include <algorithm>
#include <vector>

#include "platform/screen.hpp"
#include "platform/toolkit/frame.hpp"
#include "platform/toolkit/mouse_layer.hpp"
#include "platform/toolkit/toolkit.hpp"
#include "platform/toolkit/toolkit_host.hpp"

namespace platform::toolkit {

namespace {
// Where the pointer, moved by (rows, columns) from where the drag began, puts the window. The
// frame and the shadow stay on the screen; a resized interior keeps at least one cell.
Corners dragged(const Corners& start, const Corners& extent, int rows, int columns, bool resizing) {
  rows = std::min(rows, screen_rows - extent.bottom_row);
  columns = std::min(columns, screen_columns - extent.right_column);
  if (resizing) {
    rows = std::max(rows, start.top_row - start.bottom_row);
    columns = std::max(columns, start.left_column - start.right_column);
    return {start.top_row, start.left_column, start.bottom_row + rows,
            start.right_column + columns};
  }
  rows = std::max(rows, 1 - extent.top_row);
  columns = std::max(columns, 1 - extent.left_column);
  return {start.top_row + rows, start.left_column + columns, start.bottom_row + rows,
          start.right_column + columns};
}

std::vector<Cell> copy_cells(const Screen& screen, const Corners& area) {
  std::vector<Cell> cells;
  for (int row = area.top_row; row <= area.bottom_row; ++row)
    for (int column = area.left_column; column <= area.right_column; ++column)
      cells.push_back(screen.cell(row, column));
  return cells;
}
}  // namespace

bool Toolkit::drag_window(Window& window, int row, int column, bool resizing) {
  const Corners start = window.spec.interior;
  const Corners extent = window.extent();
  bool changed = false;
  for (;;) {
    const MousePoll poll = mouse_poll(host_);
    if (poll.left != button_down)
      break;
    const Corners target = dragged(start, extent, poll.row - row, poll.column - column, resizing);
    if (target == window.spec.interior) {
      host_.idle();
      continue;
    }
    reshape_window(window, target, resizing);
    changed = true;
  }
  left_down_ = false;
  return changed;
}

void Toolkit::reshape_window(Window& window, Corners interior, bool resizing) {
  HiddenPointer hidden(host_);
  Screen& screen = host_.screen();
  const Corners old_frame = window.frame();
  const std::vector<Cell> cells = copy_cells(screen, old_frame);
  // Only the current window moves, and it is the top one: what lies beneath goes straight back.
  const Corners old_extent = window.extent();
  for (int r = old_extent.top_row; r <= old_extent.bottom_row; ++r)
    for (int c = old_extent.left_column; c <= old_extent.right_column; ++c)
      if (window.covers(r, c))
        screen.put(r, c, window.beneath.at(r, c));

  window.spec.interior = interior;
  window.beneath = SavedArea(screen, window.extent());
  const Corners frame = window.frame();
  if (resizing) {
    draw_frame(screen, window);
    const Cell blank{' ',
                     text_attribute(window.spec.frame.foreground, window.spec.frame.background)};
    for (int r = interior.top_row; r <= interior.bottom_row; ++r)
      for (int c = interior.left_column; c <= interior.right_column; ++c) screen.put(r, c, blank);
  }
  // Moved: every cell of the frame and the interior; resized: the interior cells that still fit.
  const int skip = resizing ? 1 : 0;
  for (int r = skip; r < old_frame.height() - skip; ++r)
    for (int c = skip; c < old_frame.width() - skip; ++c) {
      const int to_row = frame.top_row + r, to_column = frame.left_column + c;
      if (resizing && !interior.contains(to_row, to_column))
        continue;
      screen.put(to_row, to_column, cells[static_cast<std::size_t>(r * old_frame.width() + c)]);
    }
  draw_shadow(screen, window);
}

}  // namespace platform::toolkit
