#pragma once
// Keyboard, mouse and border helpers shared by the start-up and the dialogs.

namespace platform {
class Machine;
}

namespace tool_library {

// Reads and discards every key waiting in the keyboard buffer.
void flush_keyboard(platform::Machine& machine);
// Returns once the left mouse button is up; at once without a mouse driver.
void wait_for_mouse_button_release(platform::Machine& machine);
// Moves the mouse pointer to a text cell (1-based); its visibility does not change.
void place_mouse_pointer(platform::Machine& machine, int row, int column);
// Sets the border (overscan) colour to a 6-bit EGA colour value.
void set_border_colour(platform::Machine& machine, int colour);

}  // namespace tool_library
