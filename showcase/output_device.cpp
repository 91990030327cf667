// showcase output-device HEAD TAIL [--title TITLE]: where a listing would go, and how its lines
// would end.
#include <algorithm>
#include <string>

#include "platform/cp437.hpp"
#include "showcase/entries.hpp"
#include "tool_library/output_device_chooser.hpp"

namespace showcase {

namespace {
constexpr std::string_view title_option = "--title";
}  // namespace

int run_output_device(platform::Machine& machine, const std::vector<std::string>& arguments,
                      Output& out) {
  // The option may stand anywhere; a missing HEAD or TAIL is empty, as the routine allows.
  std::vector<std::string> parts;
  std::string title;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == title_option && i + 1 < arguments.size())
      title = arguments[++i];
    else
      parts.push_back(arguments[i]);
  }
  parts.resize(std::max<std::size_t>(parts.size(), 2));
  // The shell hands UTF-8; the dialog reads code page 437 bytes.
  const std::string head = platform::utf8_to_cp437(parts[0]);
  const std::string tail = platform::utf8_to_cp437(parts[1]);
  std::string device, line_ending;
  const int result = tool_library::choose_output_device(machine, device, line_ending,
                                                        platform::utf8_to_cp437(title), tail, head);
  out.number("result", result);
  out.text("device", device);
  out.text("line_ending", line_ending);
  return result == tool_library::output_device_chosen ? 0 : 1;
}

}  // namespace showcase
