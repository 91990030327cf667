/*
 * Picks the colour depth from two environment values, ignoring letter case and falling back to 256
 * colours.
 */
#include "platform/terminal/colour_depth.hpp"

#include <string>

#include "platform/letter_case.hpp"

namespace platform::terminal {

ColourDepth colour_depth(std::optional<std::string_view> term,
                         std::optional<std::string_view> colorterm) {
  if (colorterm) {
    const std::string value = lower_case(*colorterm);
    if (value == "truecolor" || value == "24bit")
      return ColourDepth::truecolor;
  }
  // Also reached when COLORTERM holds some other value, so a TERM of "xterm-direct" still gives
  // truecolor.
  if (term && lower_case(*term).ends_with("-direct"))
    return ColourDepth::truecolor;
  return ColourDepth::xterm256;
}

}  // namespace platform::terminal
