// showcase republican-calendar: the converter, then, once the result has been read, its four
// windows closed and the date it showed printed.
#include <optional>

#include "platform/machine/machine.hpp"
#include "platform/toolkit/mouse_layer.hpp"
#include "showcase/entries.hpp"

namespace showcase {

int run_republican_calendar(platform::Machine& machine, Session& session,
                            const std::vector<std::string>&, Output& out) {
  // As a program's start-up does before its first dialog: the driver reset, the pointer shown.
  platform::toolkit::mouse_initialise(machine);
  const std::optional<sylvanet::tools::RepublicanConversion> conversion =
      session.tools(machine).republican_calendar();
  if (!conversion)
    return cancelled;
  out.text("republican", conversion->republican_text);
  out.text("gregorian", conversion->gregorian_text);
  return gave_result;
}

}  // namespace showcase
