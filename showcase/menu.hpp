#pragma once
// The showcase's menu: a window with one button per entry; each chosen entry runs with its
// menu arguments and its results are shown in an alert box, until the user quits.

namespace platform {
class Machine;
}

namespace showcase {

// Returns the exit status once the user quits (Quit, Escape or the close box) and confirms it
// in the quit confirmation.
int run_menu(platform::Machine& machine);

}  // namespace showcase
