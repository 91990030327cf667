/*
 * Opens and closes windows and answers questions about their geometry. Opening saves the cells
 * under the window's extent before drawing over them; closing passes those cells up through the
 * windows above, or to the screen where nothing hides them. The handle table holds the records and
 * the stack holds their order, so both must change together. The frame, extent and coverage are
 * computed from the interior corners on each call, so they follow a window whose corners change.
 */
#include "platform/toolkit/window.hpp"

#include "platform/screen.hpp"
#include "platform/toolkit/frame.hpp"
#include "platform/toolkit/mouse_layer.hpp"
#include "platform/toolkit/toolkit.hpp"
#include "platform/toolkit/toolkit_host.hpp"

namespace platform::toolkit {

namespace {
// The shadow falls one row below the frame and two columns to its right.
constexpr int shadow_rows = 1;
constexpr int shadow_columns = 2;

bool is_shadowed(BorderStyle style) {
  return style == BorderStyle::single_shadowed || style == BorderStyle::double_shadowed;
}

Corners frame_of(const Corners& interior) {
  return {interior.top_row - 1, interior.left_column - 1, interior.bottom_row + 1,
          interior.right_column + 1};
}

// The smallest rectangle around frame and shadow. An interior from (5, 10) to (8, 20) has its
// frame from (4, 9) to (9, 21), and with a shadow the extent reaches (10, 23).
Corners extent_of(const Corners& interior, bool shadowed) {
  Corners extent = frame_of(interior);
  if (shadowed) {
    extent.bottom_row += shadow_rows;
    extent.right_column += shadow_columns;
  }
  return extent;
}
}  // namespace

bool Window::shadowed() const {
  return is_shadowed(spec.border);
}

Corners Window::frame() const {
  return frame_of(spec.interior);
}

Corners Window::extent() const {
  return extent_of(spec.interior, shadowed());
}

// True for the frame, what it encloses, and the L-shaped shadow. For a frame from (4, 9) to (9,
// 21), the right strip is columns 22 and 23 on rows 5 to 10, and the bottom strip is row 10 from
// column 11 to 23. So (4, 22) and (10, 10) lie in the extent but are not covered.
bool Window::covers(int row, int column) const {
  const Corners f = frame();
  if (f.contains(row, column))
    return true;
  if (!shadowed())
    return false;
  const bool right_strip = column > f.right_column && column <= f.right_column + shadow_columns &&
                           row > f.top_row && row <= f.bottom_row + shadow_rows;
  const bool bottom_strip = row > f.bottom_row && row <= f.bottom_row + shadow_rows &&
                            column >= f.left_column + shadow_columns &&
                            column <= f.right_column + shadow_columns;
  return right_strip || bottom_strip;
}

// A one-cell interior passes. With a shadow, the interior must end at least 2 rows above the last
// screen row and 3 columns before the last column.
bool fits_on_screen(const WindowSpec& spec) {
  const Corners& interior = spec.interior;
  if (interior.top_row > interior.bottom_row || interior.left_column > interior.right_column)
    return false;
  const Corners extent = extent_of(interior, is_shadowed(spec.border));
  return extent.top_row >= 1 && extent.left_column >= 1 && extent.bottom_row <= screen_rows &&
         extent.right_column <= screen_columns;
}

void put_interior_text(Screen& screen, const Window& window, int row, int column,
                       std::string_view text, std::uint8_t attribute) {
  const Corners& interior = window.spec.interior;
  const int screen_row = window.screen_row(row);
  int screen_column = window.screen_column(column);
  for (char c : text) {
    if (interior.contains(screen_row, screen_column))
      screen.put(screen_row, screen_column, Cell{static_cast<std::uint8_t>(c), attribute});
    // Clipped characters advance the column too, so text that starts left of the interior shows
    // its later part in the right place.
    ++screen_column;
  }
}

int Toolkit::free_window_handle() const {
  for (int handle = 1; handle <= max_windows; ++handle)
    if (!windows_[handle])
      return handle;
  return 0;
}

bool Toolkit::open_window(int handle, const WindowSpec& spec) {
  if (handle < 1 || handle > max_windows || windows_[handle] || !fits_on_screen(spec))
    return false;
  // The push comes after the other checks and before the record is made, so a refusal leaves no
  // half-open window.
  if (!stack_.push(handle))
    return false;
  HiddenPointer hidden(host_);
  Screen& screen = host_.screen();
  Window& window = windows_[handle].emplace();
  window.handle = handle;
  window.spec = spec;
  // Must precede all drawing, as the saved cells have to be free of this window's frame and
  // shadow.
  window.beneath = SavedArea(screen, window.extent());
  draw_frame(screen, window);
  const Corners& interior = spec.interior;
  const Cell blank{' ', text_attribute(spec.frame.foreground, spec.frame.background)};
  for (int row = interior.top_row; row <= interior.bottom_row; ++row)
    for (int column = interior.left_column; column <= interior.right_column; ++column)
      screen.put(row, column, blank);
  draw_shadow(screen, window);
  return true;
}

void Toolkit::close_window(int handle) {
  Window* closing = window_record(handle);
  if (!closing)
    return;
  HiddenPointer hidden(host_);
  Screen& screen = host_.screen();
  // Positions count upwards from the bottom of the stack, so higher ones are the windows on top.
  const int position = stack_.position_of(handle);
  const Corners extent = closing->extent();
  for (int row = extent.top_row; row <= extent.bottom_row; ++row)
    for (int column = extent.left_column; column <= extent.right_column; ++column) {
      if (!closing->covers(row, column))
        continue;
      // What the closing window covered passes up to the windows above it: the lowest one that
      // covers the cell had saved the closing window's look there; a shadow darkens it again
      // for the next one up; a frame hides it from everything higher.
      Cell cell = closing->beneath.at(row, column);
      bool shown = true;
      for (int above = position + 1; above < stack_.depth(); ++above) {
        Window& upper = *windows_[stack_.at(above)];
        if (!upper.covers(row, column))
          continue;
        // Say the cell is an x in 0x70, under the shadow of one window and the frame of a higher
        // one. The first saves x in 0x70, the second saves x in 0x08, and the screen stays
        // untouched. Without the second window, x in 0x08 goes to the screen.
        upper.beneath.at(row, column) = cell;
        if (upper.frame().contains(row, column)) {
          shown = false;
          break;
        }
        cell.attribute = shadow_attribute;
      }
      if (shown)
        screen.put(row, column, cell);
    }
  forget_controls(handle);
  stack_.remove(handle);
  // The reset comes last, as it destroys the record that the closing pointer refers to.
  windows_[handle].reset();
}

int Toolkit::windows_open() const {
  return stack_.depth();
}

int Toolkit::current_window() const {
  return stack_.top();
}

Corners Toolkit::interior(int handle) const {
  const Window* window = window_record(handle);
  return window ? window->spec.interior : Corners{};
}

int Toolkit::interior_top_row() const {
  return interior(current_window()).top_row;
}

int Toolkit::interior_left_column() const {
  return interior(current_window()).left_column;
}

int Toolkit::interior_width() const {
  // The test is needed because all-zero corners have a width of 0 - 0 + 1 = 1, not 0.
  return current_window() ? interior(current_window()).width() : 0;
}

int Toolkit::interior_height() const {
  return current_window() ? interior(current_window()).height() : 0;
}

Window* Toolkit::window_record(int handle) {
  // The range is checked before the table is indexed, so handle 0, meaning no current window,
  // yields null. A pointer returned here is valid until that window closes.
  if (handle < 1 || handle > max_windows || !windows_[handle])
    return nullptr;
  return &*windows_[handle];
}

const Window* Toolkit::window_record(int handle) const {
  return const_cast<Toolkit*>(this)->window_record(handle);
}

Window* Toolkit::current_record() {
  return window_record(current_window());
}

const Window* Toolkit::current_record() const {
  return window_record(current_window());
}

}  // namespace platform::toolkit
