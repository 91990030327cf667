#pragma once
// The question put before the calling program ends. It does not end the program itself.

namespace platform {
class Machine;
}

namespace tool_library {

inline constexpr int quit_confirmed = -1;
inline constexpr int quit_refused = 0;

// Asks "Pas de regrets ?" ("Non" confirms and has the focus, "Si" refuses). On confirmation the
// menu bar stops reacting, the pointer is hidden, the border is 0 and the screen is cleared in 7
// on 0; none of it is undone. Otherwise (also Escape, the close box, or no free window) the
// screen is as it was. Returns quit_confirmed or quit_refused.
int confirm_quit(platform::Machine& machine);

}  // namespace tool_library
