#include "platform/mouse.hpp"

#include <algorithm>

namespace platform {

namespace {
constexpr std::uint16_t driver_present = 0xFFFF;
constexpr std::uint16_t button_count = 2;
constexpr int left_bit = 1, right_bit = 2, middle_bit = 4;
}  // namespace

MouseRegisters MouseDriver::request(MouseRegisters in) {
  if (!installed_)
    return in;
  switch (in.ax) {
    case mouse_reset_function:
      return reset();
    case mouse_show_function:
      show();
      return in;
    case mouse_hide_function:
      hide();
      return in;
    case mouse_status_function: {
      MouseRegisters out = status();
      out.ax = in.ax;
      return out;
    }
    case mouse_set_position_function:
      // The driver reads CX and DX as signed: row 0 asks for -8, the top edge, not 65528.
      set_position(static_cast<std::int16_t>(in.cx), static_cast<std::int16_t>(in.dx));
      return in;
    default:
      return in;
  }
}

MouseRegisters MouseDriver::reset() {
  if (!installed_)
    return {};
  show_count_ = -1;
  x_ = 320;
  y_ = 96;
  pressed_ = 0;
  return MouseRegisters{driver_present, button_count, 0, 0};
}

void MouseDriver::show() {
  if (installed_ && show_count_ < 0)
    ++show_count_;
}

void MouseDriver::hide() {
  if (installed_)
    --show_count_;
}

MouseRegisters MouseDriver::status() {
  if (!installed_)
    return {};
  const int buttons = held_ | pressed_;
  pressed_ = 0;
  return MouseRegisters{0, static_cast<std::uint16_t>(buttons), static_cast<std::uint16_t>(x_),
                        static_cast<std::uint16_t>(y_)};
}

void MouseDriver::set_position(int x, int y) {
  if (!installed_)
    return;
  // Text mode: the driver keeps the pointer on the cell grid.
  x_ = std::clamp(x, 0, mouse_max_x) / mouse_cell_pixels * mouse_cell_pixels;
  y_ = std::clamp(y, 0, mouse_max_y) / mouse_cell_pixels * mouse_cell_pixels;
}

void MouseDriver::report(const MouseReport& r) {
  if (!installed_)
    return;
  reported_ = true;
  // The terminal's pointer cannot be moved by the program, so a report at the cell of the
  // previous report (a second click, a held button) keeps the pointer where the program put it.
  if (r.row != last_report_row_ || r.column != last_report_column_) {
    x_ = (std::clamp(r.column, 1, 80) - 1) * mouse_cell_pixels;
    y_ = (std::clamp(r.row, 1, 25) - 1) * mouse_cell_pixels;
    last_report_row_ = r.row;
    last_report_column_ = r.column;
  }
  const int now = (r.left ? left_bit : 0) | (r.right ? right_bit : 0) | (r.middle ? middle_bit : 0);
  pressed_ |= now & ~held_;
  held_ = now;
}

}  // namespace platform
