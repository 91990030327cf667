#pragma once
// Where the 80 x 25 screen sits on a terminal of any size: centred on a larger one, with the
// rest shown as the border (overscan) like a monitor shows it; from the top-left corner on a
// smaller one, showing what fits.
#include "platform/mouse.hpp"

namespace platform::terminal {

struct TerminalSize {
  int rows = 25;
  int columns = 80;
  friend bool operator==(const TerminalSize&, const TerminalSize&) = default;
};

struct ScreenPlacement {
  int top = 0;   // terminal rows above screen row 1
  int left = 0;  // terminal columns left of screen column 1
  TerminalSize terminal;
};

ScreenPlacement place_screen(TerminalSize terminal);

// A mouse report in terminal cells as a report on the screen: shifted by the placement and
// clamped to the screen, so a drag beyond the screen (or the window) stays on its edge.
MouseReport to_screen(MouseReport terminal_report, const ScreenPlacement& placement);

}  // namespace platform::terminal
