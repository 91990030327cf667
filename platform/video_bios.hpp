#pragma once
// The BIOS video service, interrupt 10h, as far as the program calls it.
#include <cstdint>

#include "platform/screen.hpp"

namespace platform {

struct VideoRegisters {
  std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
};

// AX of function 10h subfunction 01h: set the overscan register.
inline constexpr std::uint16_t set_overscan_register = 0x1001;

// Function 10h subfunction 01h (AX = 1001h) sets the border (overscan) colour to BH. Every other
// call changes nothing, as on an adapter that lacks the function.
void video_bios_call(Screen& screen, VideoRegisters registers);

}  // namespace platform
