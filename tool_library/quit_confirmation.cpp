/*
 * Puts a two-button question in an alert box and, once the first button is chosen, shuts down the
 * menu and pointer and blanks the screen. The return value tells the caller which way it went.
 */
#include "tool_library/quit_confirmation.hpp"

#include "platform/machine/machine.hpp"
#include "platform/toolkit/mouse_layer.hpp"
#include "platform/toolkit/toolkit.hpp"
#include "tool_library/screen_helpers.hpp"

namespace tool_library {

namespace {
using platform::toolkit::Corners;
using platform::toolkit::LineStyle;

constexpr Corners question_corners{11, 25, 15, 56};
// The question is put as a negative, so the first button, the one with the focus, confirms.
constexpr int no_regrets_answer = 1;

constexpr int plain_border = 0;
constexpr int plain_foreground = 7, plain_background = 0;
}  // namespace

int confirm_quit(platform::Machine& machine) {
  const int answer =
      machine.toolkit().alert_box(LineStyle::centred, "|Pas de regrets ?", question_corners, "Non",
                                  "Si", "", "Fin de programme");
  // Testing for the one confirming answer makes every other result a refusal, before any state is
  // changed.
  if (answer != no_regrets_answer)
    return quit_refused;
  machine.toolkit().set_menu_checking(false);
  platform::toolkit::mouse_hide(machine);
  set_border_colour(machine, plain_border);
  // The colours must be set before the clear, which fills the screen with them.
  machine.screen().set_colour(plain_foreground, plain_background);
  machine.screen().clear();
  return quit_confirmed;
}

}  // namespace tool_library
