/*
 * Picks a colour depth from the COLORTERM and TERM strings, compared without regard to case; the
 * first rule that matches wins.
 */
#include "platform/terminal/colour_depth.hpp"

#include <string>

#include "platform/letter_case.hpp"

namespace platform::terminal {

ColourDepth colour_depth(std::optional<std::string_view> term,
                         std::optional<std::string_view> colorterm, bool in_gnu_screen) {
  if (colorterm) {
    const std::string value = lower_case(*colorterm);
    if (value == "truecolor" || value == "24bit")
      return ColourDepth::truecolor;
  }
  const std::string name = term ? lower_case(*term) : std::string();
  if (name.ends_with("-direct"))
    return ColourDepth::truecolor;
  // In GNU screen a TERM of "screen", or none, gives 16 colours, while "screen-256color" falls
  // through to 256.
  if (name.ends_with("-16color") || (in_gnu_screen && name.find("256color") == std::string::npos))
    return ColourDepth::ansi16;
  return ColourDepth::xterm256;
}

}  // namespace platform::terminal
