#pragma once
// Where the showcase puts its windows: centred on the screen, an alert box sized to what it
// shows.
#include <string>
#include <string_view>
#include <vector>

#include "platform/toolkit/toolkit_types.hpp"

namespace showcase {

// The interior corners of a shadowed window of that size centred on the screen, frame and
// shadow included.
platform::toolkit::Corners centred_corners(int height, int width);

// Interior corners wide enough for the longest message line (lines separated by "|"), the
// buttons and the title, high enough for every line and the separator and buttons below,
// centred with the frame and shadow; at most as large as the screen allows.
platform::toolkit::Corners alert_corners(std::string_view message,
                                         const std::vector<std::string>& labels,
                                         std::string_view title);

// Whether the push buttons of these labels fit along the widest alert box the screen holds;
// when they do not, the toolkit shows no box at all.
bool alert_buttons_fit(const std::vector<std::string>& labels);
// The widest interior of an alert box on the screen.
int widest_alert();

}  // namespace showcase
