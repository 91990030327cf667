#include "platform/terminal/colour_depth.hpp"

#include <algorithm>
#include <cctype>
#include <string>

namespace platform::terminal {

namespace {
std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}
}  // namespace

ColourDepth colour_depth(std::optional<std::string_view> term,
                         std::optional<std::string_view> colorterm) {
  if (colorterm) {
    const std::string value = lower(*colorterm);
    if (value == "truecolor" || value == "24bit")
      return ColourDepth::truecolor;
  }
  if (term && lower(*term).ends_with("-direct"))
    return ColourDepth::truecolor;
  return ColourDepth::xterm256;
}

}  // namespace platform::terminal
