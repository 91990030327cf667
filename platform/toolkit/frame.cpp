/*
 * Paints a window's border, title and close box, tests clicks against that box, and darkens the
 * cells in the window's shadow. The border lines go down first, then the title and the close box
 * overwrite parts of the top one, so that order has to stay. Positions derive from the window's
 * frame corners, in screen cells.
 */
#include "platform/toolkit/frame.hpp"

#include <algorithm>
#include <string>

namespace platform::toolkit {

namespace {
// Blanks kept between the close box and the title, on both sides so the title stays centred.
constexpr int close_box_margin = close_box_offset + close_box_width;

std::uint8_t attribute_of(Colours colours) {
  return text_attribute(colours.foreground, colours.background);
}

void draw_title(Screen& screen, const Window& window) {
  const WindowSpec& spec = window.spec;
  if (spec.title.empty())
    return;
  const Corners frame = window.frame();
  const int width = spec.interior.width();
  const int margin = spec.closable ? close_box_margin : 0;
  // The margin of 4 comes off the left side only. In a closable window with an interior 20 wide,
  // 16 columns remain: a padded title of 7 starts at the left border plus 7, while one of 16 would
  // centre at plus 3 and is pushed to plus 5, ending on the last interior column.
  const int room = width - margin;
  if (room < 1)
    return;
  std::string title = " " + spec.title + " ";
  if (static_cast<int>(title.size()) > room)
    title.resize(static_cast<std::size_t>(room));
  // Centred on the whole top border, but never over the close box.
  const int column = std::max(frame.left_column + 1 + (width - static_cast<int>(title.size())) / 2,
                              frame.left_column + 1 + margin);
  screen.put_text(frame.top_row, column, title,
                  text_attribute(spec.highlight, spec.frame.background));
}

void draw_close_box(Screen& screen, const Window& window) {
  const Corners frame = window.frame();
  // Five columns are the least that hold both corners and the three cells of the box.
  if (!window.spec.closable || frame.width() < close_box_margin + 1)
    return;
  const std::uint8_t attribute = attribute_of(window.spec.frame);
  const int column = frame.left_column + close_box_offset;
  screen.put(frame.top_row, column, Cell{'[', attribute});
  screen.put(
      frame.top_row, column + 1,
      Cell{close_box_mark, text_attribute(window.spec.highlight, window.spec.frame.background)});
  screen.put(frame.top_row, column + 2, Cell{']', attribute});
}
}  // namespace

const LineSet& frame_lines(BorderStyle style) {
  switch (style) {
    case BorderStyle::double_shadowed:
    case BorderStyle::double_line:
      return double_lines;
    case BorderStyle::single_shadowed:
    case BorderStyle::single_line:
      break;
  }
  return single_lines;
}

// Repeats the width test of the drawing code, so a frame too narrow to show the box reports no
// hit. With the left border in column 10, the box answers in columns 11 to 13.
bool on_close_box(const Window& window, int row, int column) {
  const Corners frame = window.frame();
  const int first = frame.left_column + close_box_offset;
  return window.spec.closable && row == frame.top_row && column >= first &&
         column < first + close_box_width && frame.width() >= close_box_margin + 1;
}

void draw_frame(Screen& screen, const Window& window) {
  const Corners f = window.frame();
  const LineSet& lines = frame_lines(window.spec.border);
  const std::uint8_t attribute = attribute_of(window.spec.frame);
  for (int column = f.left_column + 1; column < f.right_column; ++column) {
    screen.put(f.top_row, column, Cell{lines.horizontal, attribute});
    screen.put(f.bottom_row, column, Cell{lines.horizontal, attribute});
  }
  for (int row = f.top_row + 1; row < f.bottom_row; ++row) {
    screen.put(row, f.left_column, Cell{lines.vertical, attribute});
    screen.put(row, f.right_column, Cell{lines.vertical, attribute});
  }
  screen.put(f.top_row, f.left_column, Cell{lines.top_left, attribute});
  screen.put(f.top_row, f.right_column, Cell{lines.top_right, attribute});
  screen.put(f.bottom_row, f.left_column, Cell{lines.bottom_left, attribute});
  screen.put(f.bottom_row, f.right_column, Cell{lines.bottom_right, attribute});
  draw_title(screen, window);
  draw_close_box(screen, window);
}

void draw_shadow(Screen& screen, const Window& window) {
  if (!window.shadowed())
    return;
  const Corners e = window.extent();
  const Corners f = window.frame();
  for (int row = e.top_row; row <= e.bottom_row; ++row)
    for (int column = e.left_column; column <= e.right_column; ++column) {
      // The extent is a full rectangle, but the frame and shadow leave gaps at its top right and
      // bottom left; those cells keep their look.
      if (f.contains(row, column) || !window.covers(row, column))
        continue;
      if (row < 1 || row > screen_rows || column < 1 || column > screen_columns)
        continue;
      // Only the attribute changes, so darkening a cell twice gives the same result as once.
      screen.put(row, column, Cell{screen.cell(row, column).character, shadow_attribute});
    }
}

}  // namespace platform::toolkit
