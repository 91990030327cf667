#pragma once
// The start-up of the index updater: the window toolkit made ready and the screen frame drawn
// (palette, border, the title bar on line 25 and the status bar on line 1).
#include <string_view>

namespace platform {
class Machine;
}

namespace index_updater {

inline constexpr std::string_view title_text = "GEDCOM => SYLVANET";
inline constexpr std::string_view status_text = "Mise \x85 jour de la page d'Index";  // à

// The toolkit's mouse reset with the pointer shown, then its tables emptied.
void set_up_toolkit(platform::Machine& machine);

// Pointer to the top-left cell, a clear 80 x 25 text screen with the program's palette and
// border, the pointer hidden for the rest of the run, and the two bars.
void draw_screen_frame(platform::Machine& machine);

}  // namespace index_updater
