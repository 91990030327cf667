#include "tool_library/alert_layout.hpp"

#include <algorithm>

#include "platform/screen.hpp"
#include "platform/toolkit/toolkit.hpp"

namespace tool_library {

namespace {
constexpr int min_width = 24;
// The frame, the shadow and a blank on each side of the widest line stay on the screen.
constexpr int max_width = 74;
constexpr int max_height = 20;
// Below the message: a blank row, the separator, the buttons.
constexpr int rows_below_message = 3;
// "[ " label " ]" and a blank between two buttons.
constexpr int push_decoration = 4;
// The close box and the title's blanks around the title.
constexpr int title_decoration = 12;
// The frame adds a cell on every side; the shadow a row below and two columns on the right.
constexpr int frame_and_shadow_rows = 3;
constexpr int frame_and_shadow_columns = 4;

// A blank before the buttons, and each with a blank after it.
int buttons_width(const std::vector<std::string>& labels) {
  int width = 1;
  for (const auto& label : labels) width += static_cast<int>(label.size()) + push_decoration + 1;
  return width;
}
}  // namespace

int widest_alert() {
  return max_width;
}

platform::toolkit::Corners centred_corners(int height, int width) {
  // The frame's first row and column are one before the interior's.
  const int top = (platform::screen_rows - (height + frame_and_shadow_rows)) / 2 + 2;
  const int left = (platform::screen_columns - (width + frame_and_shadow_columns)) / 2 + 2;
  return {top, left, top + height - 1, left + width - 1};
}

platform::toolkit::Corners dialog_corners(int lines, int content_width,
                                          const std::vector<std::string>& labels,
                                          std::string_view title) {
  const int width = std::clamp(std::max({content_width, buttons_width(labels),
                                         static_cast<int>(title.size()) + title_decoration}),
                               min_width, max_width);
  return centred_corners(std::min(lines + rows_below_message, max_height), width);
}

platform::toolkit::Corners alert_corners(std::string_view message,
                                         const std::vector<std::string>& labels,
                                         std::string_view title) {
  const auto lines = platform::toolkit::alert_message_lines(message);
  int widest = 0;
  for (auto line : lines) widest = std::max(widest, static_cast<int>(line.size()));
  return dialog_corners(static_cast<int>(lines.size()), widest + 2, labels, title);
}

}  // namespace tool_library
