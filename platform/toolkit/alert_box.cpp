// The alert box: a message, a separator line and up to three push buttons in a modal window.
#include <string>
#include <vector>

#include "platform/toolkit/toolkit.hpp"

namespace platform::toolkit {

namespace {
// Checks that the box can be shown, opens it, draws its contents, waits for an answer and closes
// it again. The refusal test and the drawing share the helpers for labels, button columns and the
// window description, so both work from the same layout. Labels stay views of the caller's text
// throughout. Since 0 means refused or dismissed, buttons are numbered from 1.
constexpr std::string_view default_label = "OK";
// A push button is its label and four cells: "[ " and " ]".
constexpr int push_decoration = 4;
// The separator takes the row above the buttons, the buttons the last row.
constexpr int rows_below_message = 2;

// Labels count up to the first empty one; none gives a single "OK".
std::vector<std::string_view> alert_labels(std::string_view label1, std::string_view label2,
                                           std::string_view label3) {
  std::vector<std::string_view> labels;
  for (auto label : {label1, label2, label3}) {
    if (label.empty())
      break;
    labels.push_back(label);
  }
  if (labels.empty())
    labels.push_back(default_label);
  return labels;
}
}  // namespace

WindowSpec alert_window(Corners interior, std::string_view title) {
  return {
      .interior = interior,
      .text = {0, 7},
      .frame = {15, 7},
      .highlight = 15,
      .movable = true,
      .closable = true,
      .resizable = false,
      .modal = true,
      .border = BorderStyle::double_shadowed,
      .title = std::string(title),
  };
}

// Gives each button's first window-relative column, or an empty list when they do not fit. For
// "Yes" and "No" in width 30, 13 cells are taken and 17 left: the gap is 17 / 3 = 5, the first
// column 1 + (17 - 5) / 2 = 7 and the second 7 + 7 + 5 = 19, with six blanks at either side.
std::vector<int> push_button_columns(const std::vector<std::string_view>& labels, int width) {
  int taken = 0;
  for (auto label : labels) taken += static_cast<int>(label.size()) + push_decoration;
  const int count = static_cast<int>(labels.size());
  const int room = width - taken;
  // Neighbouring buttons need at least one blank between them; a single button may fill the row.
  if (room < count - 1)
    return {};
  const int gap = count > 1 ? std::max(1, room / (count + 1)) : 0;
  int column = 1 + (room - gap * (count - 1)) / 2;
  std::vector<int> columns;
  for (auto label : labels) {
    columns.push_back(column);
    column += static_cast<int>(label.size()) + push_decoration + gap;
  }
  return columns;
}

// Empty pieces are kept: "a||b" gives three lines, an empty message one. The views last only as
// long as the message's text.
std::vector<std::string_view> alert_message_lines(std::string_view message) {
  std::vector<std::string_view> lines;
  for (;;) {
    const auto bar = message.find('|');
    lines.push_back(message.substr(0, bar));
    if (bar == std::string_view::npos)
      return lines;
    message.remove_prefix(bar + 1);
  }
}

// Returns the first reason found, and draws nothing. The label list is never empty, so an empty
// column list can only mean too little width.
AlertRefusal Toolkit::alert_box_refusal(Corners interior, std::string_view label1,
                                        std::string_view label2, std::string_view label3) const {
  if (free_window_handle() == 0)
    return AlertRefusal::no_free_window;
  if (!fits_on_screen(alert_window(interior, {})))
    return AlertRefusal::off_the_screen;
  if (interior.height() < rows_below_message)
    return AlertRefusal::too_low;
  if (push_button_columns(alert_labels(label1, label2, label3), interior.width()).empty())
    return AlertRefusal::buttons_too_wide;
  return AlertRefusal::none;
}

int Toolkit::alert_box(LineStyle style, std::string_view message, Corners interior,
                       std::string_view label1, std::string_view label2, std::string_view label3,
                       std::string_view title) {
  if (alert_box_refusal(interior, label1, label2, label3) != AlertRefusal::none)
    return 0;
  const std::vector<std::string_view> labels = alert_labels(label1, label2, label3);
  const std::vector<int> columns = push_button_columns(labels, interior.width());
  const int handle = free_window_handle();
  if (!open_window(handle, alert_window(interior, title)))
    return 0;

  const int button_row = interior.height();
  const auto lines = alert_message_lines(message);
  // Message lines that would reach the separator are dropped: a height of 5 shows three, a height
  // of 2 none.
  for (std::size_t i = 0; i < lines.size() && static_cast<int>(i) < button_row - 1; ++i)
    print_line(style, lines[i]);
  draw_separator(button_row - 1);
  const int count = static_cast<int>(labels.size());
  for (int number = 1; number <= count; ++number) {
    const auto& label = labels[static_cast<std::size_t>(number - 1)];
    const int column = columns[static_cast<std::size_t>(number - 1)];
    // The corners are inclusive, hence the - 1: "Yes" at column 7 takes columns 7 to 13.
    open_button(number, push_normal, label,
                {button_row, column, button_row,
                 column + static_cast<int>(label.size()) + push_decoration - 1},
                ButtonKind::push);
  }

  const int answer = choose_push_button(count);
  close_window(handle);
  return answer;
}

}  // namespace platform::toolkit
