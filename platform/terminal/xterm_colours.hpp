#pragma once
// The 256-colour xterm palette, for terminals without truecolor.
#include <cstdint>

#include "platform/screen.hpp"

namespace platform::terminal {

// The xterm colour nearest to `colour`, from the 6 x 6 x 6 cube and the grey ramp (16 to 255).
// Colours 0 to 15 are left out: users retheme them, the cube and ramp are fixed.
std::uint8_t nearest_xterm_colour(Rgb colour);

// The nearest of the 16 ANSI colours (0 to 7 normal, 8 to 15 bright), as a VGA shows them:
// the colours a 16-colour terminal means by them, whatever theme a user gave it.
std::uint8_t nearest_ansi_colour(Rgb colour);

}  // namespace platform::terminal
