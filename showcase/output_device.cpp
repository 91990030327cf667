// showcase output-device HEAD TAIL [--title TITLE]: where a listing would go, and how its lines
// would end.
#include <string>
#include <vector>

#include "platform/cp437.hpp"
#include "showcase/desktop.hpp"
#include "showcase/entries.hpp"
#include "tool_library/output_device_chooser.hpp"

namespace showcase {

namespace {
constexpr std::string_view title_option = "--title";
}  // namespace

int run_output_device(platform::Machine& machine, Session&,
                      const std::vector<std::string>& arguments, Output& out) {
  // The shell hands UTF-8; the dialog reads code page 437 bytes. The option may stand anywhere.
  std::vector<std::string> path;
  std::string title;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] != title_option) {
      path.push_back(platform::utf8_to_cp437(arguments[i]));
    } else if (++i < arguments.size()) {
      title = platform::utf8_to_cp437(arguments[i]);
    } else {
      return usage_error;
    }
  }
  if (path.size() != 2)
    return usage_error;
  set_up_desktop(machine);
  std::string device, line_ending;
  const int result =
      tool_library::choose_output_device(machine, device, line_ending, title, path[1], path[0]);
  out.number("result", result);
  out.text("device", device);
  out.text("line_ending", line_ending);
  return result == tool_library::output_device_chosen ? gave_result : cancelled;
}

}  // namespace showcase
