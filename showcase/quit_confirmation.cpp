// showcase quit-confirmation: whether the user lets the program end.
#include "tool_library/quit_confirmation.hpp"

#include "showcase/entries.hpp"

namespace showcase {

int run_quit_confirmation(platform::Machine& machine, const std::vector<std::string>&,
                          Output& out) {
  const int result = tool_library::confirm_quit(machine);
  out.number("result", result);
  return result == tool_library::quit_confirmed ? 0 : 1;
}

}  // namespace showcase
