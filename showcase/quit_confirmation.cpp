// showcase quit-confirmation: whether the user lets the program end.
#include "tool_library/quit_confirmation.hpp"

#include "showcase/desktop.hpp"
#include "showcase/entries.hpp"

namespace showcase {

int run_quit_confirmation(platform::Machine& machine, Session& session,
                          const std::vector<std::string>& arguments, Output& out) {
  if (!arguments.empty())
    return usage_error;
  set_up_desktop(machine);
  const bool confirmed = session.tools(machine).confirm_quit();
  // As the entry point answers: -1 confirmed, 0 refused.
  out.number("result", confirmed ? tool_library::quit_confirmed : tool_library::quit_refused);
  return confirmed ? gave_result : cancelled;
}

}  // namespace showcase
