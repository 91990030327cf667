#include "index_updater/screen_frame.hpp"

#include <string>

#include "platform/machine/machine.hpp"
#include "platform/toolkit/mouse_layer.hpp"
#include "platform/toolkit/toolkit.hpp"
#include "tool_library/screen_helpers.hpp"
#include "tool_library/text.hpp"

namespace index_updater {

namespace {

namespace toolkit = platform::toolkit;

// The toolkit's tables are sized when the machine builds it; these are the capacities this
// program sets them up with, held to the toolkit's own.
static_assert(toolkit::max_windows == 10 && toolkit::window_stack_depth == 10);
static_assert(toolkit::max_buttons == 50 && toolkit::max_edit_fields == 20);
static_assert(toolkit::max_menu_titles == 10 && toolkit::max_menu_items == 20);

constexpr int text_mode = 0;
// The pointer starts on the top-left cell.
constexpr int pointer_row = 1;
constexpr int pointer_column = 1;
constexpr int frame_border_colour = 49;

struct PaletteEntry {
  int attribute;
  int colour_value;
};
// Set in this order.
constexpr PaletteEntry frame_palette[] = {{8, 40}, {6, 25}, {9, 49}, {1, 8}};

constexpr int bar_width = 76;
constexpr std::string_view bar_left = "\xB2 ";   // ▓
constexpr std::string_view bar_right = " \xB2";  // ▓
constexpr int title_row = 25;
constexpr int status_row = 1;
constexpr int bar_background = 7;
constexpr int title_foreground = 0;
constexpr int status_foreground = 25;  // attribute 9, blinking

// A bar fills its whole row; with no line end, so line 25 does not scroll the screen.
void draw_bar(platform::Machine& machine, int row, int foreground, std::string_view text) {
  auto& screen = machine.screen();
  screen.set_colour(foreground, bar_background);
  screen.locate(row, 1);
  screen.print(std::string(bar_left) + tool_library::centre_text(text, bar_width) +
               std::string(bar_right));
}

}  // namespace

void set_up_toolkit(platform::Machine& machine) {
  toolkit::mouse_initialise(machine);
  machine.toolkit().initialise_tables();
}

void draw_screen_frame(platform::Machine& machine) {
  auto& screen = machine.screen();
  tool_library::place_mouse_pointer(machine, pointer_row, pointer_column);
  screen.clear();
  screen.screen_mode(text_mode);
  screen.set_size(platform::screen_columns, platform::screen_rows);
  for (const PaletteEntry& entry : frame_palette)
    screen.set_palette(entry.attribute, entry.colour_value);
  tool_library::set_border_colour(machine, frame_border_colour);
  toolkit::mouse_hide(machine);
  draw_bar(machine, title_row, title_foreground, title_text);
  draw_bar(machine, status_row, status_foreground, status_text);
}

}  // namespace index_updater
