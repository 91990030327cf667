#pragma once
// The 256-colour xterm palette, for terminals without truecolor.
#include <cstdint>

#include "platform/screen.hpp"

namespace platform::terminal {

// The xterm colour nearest to `colour`, from the 6 x 6 x 6 cube and the grey ramp (16 to 255).
// Colours 0 to 15 are left out: users retheme them, the cube and ramp are fixed.
std::uint8_t nearest_xterm_colour(Rgb colour);

}  // namespace platform::terminal
