#include "platform/toolkit/mouse_layer.hpp"

#include "platform/machine.hpp"

namespace platform::toolkit {

bool mouse_installed(Machine& machine) {
  return machine.mouse().installed();
}

MouseRegisters mouse_request(Machine& machine, MouseRegisters registers) {
  if (!mouse_installed(machine))
    return registers;
  return machine.mouse_request(registers);
}

void mouse_initialise(Machine& machine) {
  mouse_request(machine, {mouse_reset_function, 0, 0, 0});
  mouse_show(machine);
}

void mouse_show(Machine& machine) {
  mouse_request(machine, {mouse_show_function, 0, 0, 0});
}

void mouse_hide(Machine& machine) {
  mouse_request(machine, {mouse_hide_function, 0, 0, 0});
}

MousePoll mouse_poll(Machine& machine) {
  if (!mouse_installed(machine))
    return {};
  const MouseRegisters r = mouse_request(machine, {mouse_status_function, 0, 0, 0});
  return MousePoll{r.dx / mouse_cell_pixels + 1, r.cx / mouse_cell_pixels + 1,
                   (r.bx & 1) ? button_down : button_up, (r.bx & 2) ? button_down : button_up};
}

}  // namespace platform::toolkit
