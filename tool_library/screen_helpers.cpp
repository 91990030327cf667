#include "tool_library/screen_helpers.hpp"

#include "platform/machine/machine.hpp"
#include "platform/mouse.hpp"
#include "platform/toolkit/mouse_layer.hpp"
#include "platform/video_bios.hpp"

namespace tool_library {

void flush_keyboard(platform::Machine& machine) {
  while (machine.read_key()) {
  }
  machine.drop_unfinished_key();
}

void wait_for_mouse_button_release(platform::Machine& machine) {
  // DOS polled the driver flat out; here each pass hands the wait to the input source, which is
  // also what brings the release in, so the loop never spins the CPU.
  while (platform::toolkit::mouse_poll(machine).left == platform::toolkit::button_down)
    machine.idle();
}

void place_mouse_pointer(platform::Machine& machine, int row, int column) {
  const auto x = static_cast<std::uint16_t>(platform::mouse_cell_pixels * (column - 1));
  const auto y = static_cast<std::uint16_t>(platform::mouse_cell_pixels * (row - 1));
  platform::toolkit::mouse_request(machine, {platform::mouse_set_position_function, 0, x, y});
}

void set_border_colour(platform::Machine& machine, int colour) {
  // BH = the colour value, BL = 0.
  const auto bx = static_cast<std::uint16_t>((colour & 0xFF) << 8);
  platform::video_bios_call(machine.screen(), {platform::set_overscan_register, bx, 0, 0});
}

}  // namespace tool_library
