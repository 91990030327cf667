// showcase republican-calendar: the converter, then, once the result has been read, its four
// windows closed and the date it showed printed.
#include "platform/errors.hpp"
#include "platform/machine/machine.hpp"
#include "platform/toolkit/mouse_layer.hpp"
#include "platform/toolkit/toolkit.hpp"
#include "showcase/entries.hpp"
#include "tool_library/republican_calendar_dialog.hpp"
#include "tool_library/screen_helpers.hpp"

namespace showcase {

namespace {

// The day was picked with the button going down, so its release must not count as the click
// that ends the reading; nor may a key typed while picking.
void wait_for_key_or_click(platform::Machine& machine) {
  tool_library::wait_for_mouse_button_release(machine);
  tool_library::flush_keyboard(machine);
  for (;;) {
    if (machine.read_key())
      return;
    const platform::toolkit::MousePoll mouse = platform::toolkit::mouse_poll(machine);
    if (mouse.left == platform::toolkit::button_down ||
        mouse.right == platform::toolkit::button_down)
      return;
    machine.idle();
  }
}

}  // namespace

int run_republican_calendar(platform::Machine& machine, Session&, const std::vector<std::string>&,
                            Output& out) {
  // The converter would open nothing and answer nothing: a failure, said as one.
  if (!platform::toolkit::mouse_installed(machine))
    throw platform::ProgramTermination(
        "showcase: the Republican calendar converter is picked by the mouse alone, and there is "
        "no mouse driver (DOS_MOUSE=0)",
        cannot_be_shown);
  // As a program's start-up does before its first dialog: the driver reset, the pointer shown.
  platform::toolkit::mouse_initialise(machine);
  const auto conversion = tool_library::republican_calendar_converter(machine);
  if (!conversion)
    throw platform::ProgramTermination(
        "showcase: the Republican calendar converter needs four free window handles",
        cannot_be_shown);
  wait_for_key_or_click(machine);
  auto& toolkit = machine.toolkit();
  for (int window = 0; window < tool_library::republican_calendar_window_count; ++window)
    toolkit.close_window(toolkit.current_window());
  out.text("republican", conversion->republican_date);
  out.text("gregorian", conversion->gregorian_date);
  return 0;
}

}  // namespace showcase
