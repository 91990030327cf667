/*
 * Starts the mouse and the toolkit's tables, then paints the whole screen, so a dialog has to be
 * opened after it, as run_alert and run_file_chooser do.
 */
#include "showcase/desktop.hpp"

#include <string>

#include "platform/machine/machine.hpp"
#include "platform/toolkit/mouse_layer.hpp"
#include "platform/toolkit/toolkit.hpp"
#include "tool_library/text.hpp"

namespace showcase {

namespace {
constexpr char desktop_shade = '\xB1';  // ▒
constexpr int title_colour = 0, title_background = 7;
constexpr int desktop_colour = 7, desktop_background = 1;
}  // namespace

void set_up_desktop(platform::Machine& machine) {
  platform::toolkit::mouse_initialise(machine);
  machine.toolkit().initialise_tables();
  platform::Screen& screen = machine.screen();
  // Lives until the function returns, so it covers the drawing of both the shade and the title.
  platform::toolkit::HiddenPointer hidden(machine);
  const auto shade = platform::text_attribute(desktop_colour, desktop_background);
  // Rows count from 1; the first is left to the title.
  for (int row = 2; row <= platform::screen_rows; ++row)
    screen.put_text(row, 1, std::string(platform::screen_columns, desktop_shade), shade);
  screen.put_text(1, 1,
                  tool_library::centre_text("Tool library showcase", platform::screen_columns),
                  platform::text_attribute(title_colour, title_background));
}

}  // namespace showcase
