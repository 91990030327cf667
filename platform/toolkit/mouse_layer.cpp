/*
 * Turns the toolkit's mouse calls into driver requests, which go through one routine that hands
 * the registers back unchanged when no driver is installed.
 */
#include "platform/toolkit/mouse_layer.hpp"

#include "platform/toolkit/toolkit_host.hpp"

namespace platform::toolkit {

bool mouse_installed(ToolkitHost& host) {
  return host.mouse().installed();
}

MouseRegisters mouse_request(ToolkitHost& host, MouseRegisters registers) {
  if (!mouse_installed(host))
    return registers;
  return host.mouse_request(registers);
}

void mouse_initialise(ToolkitHost& host) {
  // A driver reset leaves the pointer hidden, so the show has to come after it.
  mouse_request(host, {mouse_reset_function, 0, 0, 0});
  mouse_show(host);
}

void mouse_show(ToolkitHost& host) {
  mouse_request(host, {mouse_show_function, 0, 0, 0});
}

void mouse_hide(ToolkitHost& host) {
  mouse_request(host, {mouse_hide_function, 0, 0, 0});
}

MousePoll mouse_poll(ToolkitHost& host) {
  if (!mouse_installed(host))
    return {};
  const MouseRegisters r = mouse_request(host, {mouse_status_function, 0, 0, 0});
  // A DX of 20 gives row 20 / 8 + 1 = 3. Bit 0 of BX is the left button, bit 1 the right.
  return MousePoll{r.dx / mouse_cell_pixels + 1, r.cx / mouse_cell_pixels + 1,
                   (r.bx & 1) ? button_down : button_up, (r.bx & 2) ? button_down : button_up};
}

}  // namespace platform::toolkit
