#pragma once
// An alert box placed relative to the current window.
#include <cstdint>
#include <string_view>

#include "platform/toolkit/toolkit_types.hpp"

namespace platform {
class Machine;
namespace toolkit {
class Toolkit;
}
}  // namespace platform

namespace tool_library {

// The toolkit's alert box with its interior corners given in rows and columns of the current
// window's interior; the corners hold screen positions when it returns. The alert box's answer
// (1 to 3, 0 for Escape, the close box or a box it refuses), or 0 with nothing shown and the
// corners untouched when no window is open. `line_style` is a toolkit line style number.
std::int16_t window_relative_alert(platform::Machine& machine, int line_style,
                                   std::string_view text, int& row1, int& column1, int& row2,
                                   int& column2, std::string_view label1, std::string_view label2,
                                   std::string_view label3, std::string_view title);

// Corners given in rows and columns of the current window's interior, as screen positions.
platform::toolkit::Corners on_screen(const platform::toolkit::Toolkit& toolkit,
                                     platform::toolkit::Corners window_relative);

}  // namespace tool_library
