// Drawing inside the current window: print lines, boxes, separators; scroll or clear a
// rectangle of the screen.
#include <algorithm>
#include <cstdlib>

#include "platform/screen.hpp"
#include "platform/toolkit/frame.hpp"
#include "platform/toolkit/mouse_layer.hpp"
#include "platform/toolkit/toolkit.hpp"
#include "platform/toolkit/toolkit_host.hpp"

namespace platform::toolkit {

namespace {
// The first column, window-relative, of a line of `length` (already cut to `width`).
int line_column(LineStyle style, int width, int length) {
  switch (style) {
    case LineStyle::right:
      // A line of 5 in a width of 20 starts at column 16 and so ends exactly on column 20.
      return width - length + 1;
    case LineStyle::centred:
      // Each half is rounded down by itself: width 20 and length 5 give 1 + 10 - 2 = 9, so the
      // text takes columns 9 to 13.
      return 1 + width / 2 - length / 2;
    case LineStyle::left:
      break;
  }
  return 1;
}

const LineSet& box_lines(BoxStyle style) {
  return style == BoxStyle::double_line ? double_lines : single_lines;
}
}  // namespace

// Prints on the window's own print row, which carries over from call to call. Text wider than the
// interior is cut, not wrapped.
void Toolkit::print_line(LineStyle style, std::string_view text) {
  Window* window = current_record();
  if (!window)
    return;
  const int width = window->spec.interior.width();
  const std::string_view shown = text.substr(0, static_cast<std::size_t>(width));
  {
    HiddenPointer hidden(host_);
    put_interior_text(host_.screen(), *window, window->print_row,
                      line_column(style, width, static_cast<int>(shown.size())), shown,
                      text_attribute(window->spec.text.foreground, window->spec.text.background));
  }
  // No limit is applied to the row here; alert_box counts its message lines itself to keep them
  // off its separator and buttons.
  ++window->print_row;
}

// The corners are window-relative and belong to the box. A box with its edges the wrong way round
// draws nothing.
void Toolkit::draw_box(Corners box, BoxStyle style) {
  const Window* window = current_record();
  if (!window || box.top_row > box.bottom_row || box.left_column > box.right_column)
    return;
  const LineSet& lines = box_lines(style);
  const std::uint8_t attribute =
      text_attribute(window->spec.text.foreground, window->spec.text.background);
  Screen& screen = host_.screen();
  auto put = [&](int row, int column, std::uint8_t character) {
    put_interior_text(screen, *window, row, column, std::string(1, static_cast<char>(character)),
                      attribute);
  };
  HiddenPointer hidden(host_);
  for (int column = box.left_column + 1; column < box.right_column; ++column) {
    put(box.top_row, column, lines.horizontal);
    put(box.bottom_row, column, lines.horizontal);
  }
  for (int row = box.top_row + 1; row < box.bottom_row; ++row) {
    put(row, box.left_column, lines.vertical);
    put(row, box.right_column, lines.vertical);
  }
  // The edges above leave the corner cells out, so these four complete the box. In a box one row
  // high the bottom corners overwrite the top ones.
  put(box.top_row, box.left_column, lines.top_left);
  put(box.top_row, box.right_column, lines.top_right);
  put(box.bottom_row, box.left_column, lines.bottom_left);
  put(box.bottom_row, box.right_column, lines.bottom_right);
}

// Runs from one side of the frame to the other, so it takes the frame's colours and writes to the
// screen directly instead of through the interior text helper. The row is window-relative and must
// lie within the interior.
void Toolkit::draw_separator(int row) {
  const Window* window = current_record();
  if (!window || row < 1 || row > window->spec.interior.height())
    return;
  const LineSet& lines = frame_lines(window->spec.border);
  const std::uint8_t attribute =
      text_attribute(window->spec.frame.foreground, window->spec.frame.background);
  const Corners frame = window->frame();
  const int screen_row = window->screen_row(row);
  Screen& screen = host_.screen();
  HiddenPointer hidden(host_);
  // The two joins follow the window's border style, while the line between them is the same for
  // all styles.
  screen.put(screen_row, frame.left_column, Cell{lines.left_join, attribute});
  for (int column = frame.left_column + 1; column < frame.right_column; ++column)
    screen.put(screen_row, column, Cell{separator_line, attribute});
  screen.put(screen_row, frame.right_column, Cell{lines.right_join, attribute});
}

// Works in screen coordinates and needs no window. Positive `lines` move the content up, negative
// ones down, and the rows left free become blank in `background`.
void Toolkit::scroll_clear(Corners area, int lines, int background) {
  // Clipping comes first, so the height below, and with it the test for a full clear, is that of
  // the part on the screen.
  area.top_row = std::max(area.top_row, 1);
  area.left_column = std::max(area.left_column, 1);
  area.bottom_row = std::min(area.bottom_row, screen_rows);
  area.right_column = std::min(area.right_column, screen_columns);
  if (area.top_row > area.bottom_row || area.left_column > area.right_column)
    return;
  const int height = area.height();
  // As the BIOS scroll: 0 lines, or a whole height or more, clears the rectangle.
  if (lines == 0 || std::abs(lines) >= height)
    lines = height;
  const Cell blank{' ', text_attribute(0, background)};
  Screen& screen = host_.screen();
  HiddenPointer hidden(host_);
  for (int step = 0; step < height; ++step) {
    // Scrolling up fills from the top, scrolling down from the bottom, so no row is read
    // after it was overwritten.
    const int row = lines > 0 ? area.top_row + step : area.bottom_row - step;
    // With rows 5 to 8 and 1 line, rows 5 to 7 take rows 6 to 8, and row 8 looks to row 9, outside
    // the area, and is blanked. When `lines` equals the height, each source falls outside and the
    // whole area clears.
    const int source = row + lines;
    for (int column = area.left_column; column <= area.right_column; ++column) {
      const bool inside = source >= area.top_row && source <= area.bottom_row;
      screen.put(row, column, inside ? screen.cell(source, column) : blank);
    }
  }
}

}  // namespace platform::toolkit
