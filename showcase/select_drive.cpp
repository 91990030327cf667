// showcase select-drive LETTER: select drive run inside a small window, so that a drive that is
// not ready brings up the disk error prompt.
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

int run_select_drive(platform::Machine& machine, Session& session,
                     const std::vector<std::string>& arguments, Output& out) {
  if (arguments.size() > 1)
    return usage_error;
  set_up_desktop(machine);
  auto& toolkit = machine.toolkit();
  const int handle = toolkit.free_window_handle();
  toolkit.open_window(handle, host_window);
  sylvanet::tools::Tools& tools = session.tools(machine);
  const std::optional<std::string> drive =
      tools.select_drive(arguments.empty() ? "" : arguments[0]);
  toolkit.close_window(handle);
  // Given up, the drive current before is current again.
  out.text("drive", drive.value_or(tools.current_drive()));
  out.number("result", drive ? tool_library::drive_selected : tool_library::drive_given_up);
  return drive ? gave_result : cancelled;
}

}  // namespace showcase
