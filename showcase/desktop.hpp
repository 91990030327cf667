#pragma once
// The screen a dialog of the showcase opens over.

namespace platform {
class Machine;
}

namespace showcase {

// Readies the toolkit as a program's start-up does (mouse, tables) and draws the desktop: a
// title line and a shaded background that shows off the windows' shadows.
void set_up_desktop(platform::Machine& machine);

}  // namespace showcase
