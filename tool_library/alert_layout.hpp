#pragma once
// Windows placed for their caller: centred on the screen, an alert box sized to what it shows.
#include <string>
#include <string_view>
#include <vector>

#include "platform/toolkit/toolkit_types.hpp"

namespace tool_library {

// The interior corners of a shadowed window of that size centred on the screen, frame and
// shadow included.
platform::toolkit::Corners centred_corners(int height, int width);

// Interior corners for `lines` rows of content above a blank row, the separator and the buttons,
// at least `content_width` columns wide and wide enough for the buttons and the title, centred
// with the frame and shadow; at most as large as the screen allows.
platform::toolkit::Corners dialog_corners(int lines, int content_width,
                                          const std::vector<std::string>& labels,
                                          std::string_view title);

// Interior corners wide enough for the longest message line (lines separated by "|"), the
// buttons and the title, high enough for every line and the separator and buttons below,
// centred with the frame and shadow; at most as large as the screen allows.
platform::toolkit::Corners alert_corners(std::string_view message,
                                         const std::vector<std::string>& labels,
                                         std::string_view title);

// The widest interior alert_corners gives.
int widest_alert();

}  // namespace tool_library
