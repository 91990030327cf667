#pragma once
// The output device chooser: the printer, with or without line feeds, or a file whose path the
// caller has settled. It opens no file; its choices come back through the caller's strings.
#include <string>
#include <string_view>

namespace platform {
class Machine;
}

namespace tool_library {

inline constexpr std::string_view printer_device = "LPT1:";
inline constexpr std::string_view carriage_return_line_feed = "\r\n";
inline constexpr std::string_view carriage_return_alone = "\r";

inline constexpr int output_device_chosen = -1;
inline constexpr int output_device_cancelled = 0;

// Sets `line_ending` to CR LF before asking anything, so it is always set on return. The
// device is "LPT1:" for the printer (kept even when the second question is cancelled) or
// `path_head` immediately followed by `path_tail` for a file (nothing added between them);
// left as given when the first question is cancelled. Note the order: the argument after the
// title ends the path. Returns output_device_chosen or output_device_cancelled.
int choose_output_device(platform::Machine& machine, std::string& device, std::string& line_ending,
                         std::string_view title, std::string_view path_tail,
                         std::string_view path_head);

}  // namespace tool_library
