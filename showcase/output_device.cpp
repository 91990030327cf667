// showcase output-device HEAD TAIL [--title TITLE]: where a listing would go, and how its lines
// would end.
#include <string>
#include <vector>

#include "showcase/arguments.hpp"
#include "showcase/desktop.hpp"
#include "showcase/entries.hpp"
#include "sylvanet/tools/encoding.hpp"
#include "tool_library/output_device_chooser.hpp"

namespace showcase {

int run_output_device(platform::Machine& machine, Session&,
                      const std::vector<std::string>& arguments, Output& out) {
  const auto parsed = parse_entry_arguments(arguments);
  if (!parsed || parsed->positional.size() != 2)
    return usage_error;
  using sylvanet::tools::to_cp437;
  using sylvanet::tools::to_utf8;
  const std::vector<std::string>& path = parsed->positional;
  set_up_desktop(machine);
  // The entry point itself, for what it leaves in its caller's texts on a cancel too (the face
  // answers nothing then).
  std::string device, line_ending;
  const int result = tool_library::choose_output_device(machine, device, line_ending,
                                                        to_cp437(parsed->title.value_or("")),
                                                        to_cp437(path[1]), to_cp437(path[0]));
  out.number("result", result);
  out.text("device", to_utf8(device));
  out.text("line_ending", to_utf8(line_ending));
  return result == tool_library::output_device_chosen ? gave_result : cancelled;
}

}  // namespace showcase
