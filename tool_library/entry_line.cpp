/*
 * Gives each caller its own blank line to overwrite, separators already placed.
 */
#include "tool_library/entry_line.hpp"

namespace tool_library {

std::string entry_line_template() {
  return "                       00/00/00 00:00   ";
}

}  // namespace tool_library
