// A choice among a row or column of push buttons, as the alert box and menus offer it.
#include "platform/toolkit/toolkit.hpp"

namespace platform::toolkit {

// Keeps exactly one button drawn as the default while it loops over events, repainting only when
// the focus moves. Buttons must already be open under the numbers 1 to `count`; clicks on other
// numbers are ignored, and the window is left open for the caller to close.
int Toolkit::choose_push_button(int count, bool arrows_move_focus, int first_focus) {
  if (count < 1)
    return 0;
  int focus = first_focus >= 1 && first_focus <= count ? first_focus : 1;
  set_button_state(focus, push_default);
  for (;;) {
    const Event event = run_event_loop(focus, false);
    int next = focus;
    switch (event.kind) {
      case EventKind::enter:
        return focus;
      case EventKind::button_clicked:
        if (event.number >= 1 && event.number <= count)
          return event.number;
        break;
      case EventKind::escape:
      case EventKind::close_box:
        return 0;
      case EventKind::down:
        if (!arrows_move_focus)
          break;
        [[fallthrough]];
      case EventKind::tab:
        next = focus % count + 1;
        break;
      case EventKind::up:
        if (!arrows_move_focus)
          break;
        [[fallthrough]];
      case EventKind::shift_tab:
        // Adding `count` before subtracting keeps the remainder from going negative: from 1 of 3,
        // (1 + 3 - 2) % 3 + 1 = 3.
        next = (focus + count - 2) % count + 1;
        break;
      default:
        break;
    }
    if (next != focus) {
      set_button_state(focus, push_normal);
      set_button_state(next, push_default);
      focus = next;
    }
  }
}

}  // namespace platform::toolkit
