#include "platform/video_bios.hpp"

namespace platform {

void video_bios_call(Screen& screen, VideoRegisters registers) {
  // The overscan register lives in the screen model; the terminal renderer shows it where the
  // terminal has a border to paint, so the call itself never touches the host.
  if (registers.ax == set_overscan_register)
    screen.set_border(registers.bx >> 8);
}

}  // namespace platform
