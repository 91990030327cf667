// showcase quit-confirmation: whether the user lets the program end.
#include "tool_library/quit_confirmation.hpp"

#include "showcase/desktop.hpp"
#include "showcase/entries.hpp"

namespace showcase {

int run_quit_confirmation(platform::Machine& machine, Session&,
                          const std::vector<std::string>& arguments, Output& out) {
  if (!arguments.empty())
    return usage_error;
  set_up_desktop(machine);
  const int result = tool_library::confirm_quit(machine);
  out.number("result", result);
  return result == tool_library::quit_confirmed ? gave_result : cancelled;
}

}  // namespace showcase
