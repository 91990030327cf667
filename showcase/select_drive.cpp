// showcase select-drive LETTER: select drive run inside a small window, so that a drive that is
// not ready brings up the disk error prompt.
#include "platform/cp437.hpp"
#include "platform/machine/machine.hpp"
#include "platform/toolkit/toolkit.hpp"
#include "showcase/desktop.hpp"
#include "showcase/entries.hpp"
#include "tool_library/drive_services.hpp"

namespace showcase {

namespace {
// Where the file chooser stands, so the prompt shows where it would there.
const platform::toolkit::WindowSpec host_window{
    .interior = {5, 11, 16, 70},
    .modal = true,
    .border = platform::toolkit::BorderStyle::single_shadowed,
    .title = "select-drive",
};
}  // namespace

int run_select_drive(platform::Machine& machine, Session&,
                     const std::vector<std::string>& arguments, Output& out) {
  std::string drive = arguments.empty() ? std::string() : platform::utf8_to_cp437(arguments[0]);
  if (arguments.size() > 1)
    return usage_error;
  set_up_desktop(machine);
  auto& toolkit = machine.toolkit();
  const int handle = toolkit.free_window_handle();
  toolkit.open_window(handle, host_window);
  const std::int16_t result = tool_library::select_drive(machine, drive);
  toolkit.close_window(handle);
  out.text("drive", drive);
  out.number("result", result);
  return result == tool_library::drive_selected ? gave_result : cancelled;
}

}  // namespace showcase
