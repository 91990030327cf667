/*
 * Turns the toolkit's reasons for not showing a dialog into CannotShow exceptions, and returns
 * when there is no such reason. require_free_window reads handle 0 as none free and passes that
 * verdict on to require_shown, so the wording stays in one place. The empty corners it passes are
 * not read, because only the message about wide buttons uses them.
 */
#include "tool_library/face/refusal.hpp"

#include <string>

#include "platform/machine/machine.hpp"
#include "platform/toolkit/toolkit.hpp"
#include "sylvanet/tools/errors.hpp"

namespace sylvanet::tools::detail {

void require_free_window(platform::Machine& machine, std::string_view dialog) {
  require_shown(machine.toolkit().free_window_handle() == 0
                    ? platform::toolkit::AlertRefusal::no_free_window
                    : platform::toolkit::AlertRefusal::none,
                dialog, {});
}

void require_shown(platform::toolkit::AlertRefusal refusal, std::string_view dialog,
                   const platform::toolkit::Corners& interior) {
  using platform::toolkit::AlertRefusal;
  using Reason = CannotShow::Reason;
  const std::string name(dialog);
  // There is no default: a refusal added to AlertRefusal without a case here would return as if
  // the dialog could be shown.
  switch (refusal) {
    case AlertRefusal::none:
      return;
    case AlertRefusal::no_free_window:
      throw CannotShow(Reason::no_free_window, "no window handle is free for " + name);
    case AlertRefusal::off_the_screen:
      throw CannotShow(Reason::off_the_screen, name + "'s corners put it off the screen");
    case AlertRefusal::too_low:
      throw CannotShow(Reason::too_small, name + "'s corners leave no room for its buttons");
    case AlertRefusal::buttons_too_wide:
      throw CannotShow(Reason::buttons_too_wide,
                       name + "'s buttons do not fit on the screen: their labels take more than " +
                           std::to_string(interior.width()) + " columns");
  }
}

}  // namespace sylvanet::tools::detail
