// showcase output-device HEAD TAIL [--title TITLE]: where a listing would go, and how its lines
// would end.
#include <string>
#include <vector>

#include "showcase/arguments.hpp"
#include "showcase/desktop.hpp"
#include "showcase/entries.hpp"
#include "tool_library/output_device_chooser.hpp"

namespace showcase {

int run_output_device(platform::Machine& machine, Session&,
                      const std::vector<std::string>& arguments, Output& out) {
  // The arguments are checked before the machine is touched, so a wrong count of words returns
  // with no dialog opened.
  const auto parsed = parse_entry_arguments(arguments);
  if (!parsed || parsed->positional.size() != 2)
    return usage_error;
  const std::vector<std::string>& path = parsed->positional;
  const std::string title = parsed->title.value_or("");
  set_up_desktop(machine);
  std::string device, line_ending;
  // The chooser takes the tail, path[1], ahead of the head, path[0], the reverse of their order on
  // the command line.
  const int result =
      tool_library::choose_output_device(machine, device, line_ending, title, path[1], path[0]);
  // Printed whatever the outcome, so a cancelled run also shows what the chooser left in the two
  // strings.
  out.number("result", result);
  out.text("device", device);
  out.text("line_ending", line_ending);
  return result == tool_library::output_device_chosen ? gave_result : cancelled;
}

}  // namespace showcase
