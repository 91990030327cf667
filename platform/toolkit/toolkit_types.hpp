#pragma once
// The values callers hand to the window toolkit and get back from it.
#include <string>

namespace platform::toolkit {

// Table sizes given at set-up; handles and numbers count from 1.
inline constexpr int max_windows = 10;
inline constexpr int max_buttons = 50;
inline constexpr int max_edit_fields = 20;
inline constexpr int max_menu_titles = 10;
inline constexpr int max_menu_items = 20;
inline constexpr int window_stack_depth = 10;
inline constexpr int max_edit_length = 255;

// A rectangle of text cells, inclusive, 1-based.
struct Corners {
  int top_row = 0;
  int left_column = 0;
  int bottom_row = 0;
  int right_column = 0;
  int height() const { return bottom_row - top_row + 1; }
  int width() const { return right_column - left_column + 1; }
  bool contains(int row, int column) const {
    return row >= top_row && row <= bottom_row && column >= left_column && column <= right_column;
  }
  friend bool operator==(const Corners&, const Corners&) = default;
};

// Text attribute numbers: foreground 0 to 31 (16 to 31 blink), background 0 to 7.
struct Colours {
  int foreground = 0;
  int background = 7;
  friend bool operator==(const Colours&, const Colours&) = default;
};

// The numbers callers pass as a window's border style.
enum class BorderStyle {
  single_shadowed = 1,  // single-line frame with a shadow (the file chooser's)
  double_shadowed = 2,  // double-line frame with a shadow (the alert box's)
  double_line = 3,      // double-line frame, no shadow
  single_line = 4,      // single-line frame, no shadow
};

struct WindowSpec {
  Corners interior;  // screen cells; the frame lies one cell outside
  Colours text{0, 7};
  Colours frame{0, 7};     // the frame, and the interior when the window opens
  int highlight = 15;      // foreground of the title and of the focused control
  bool movable = false;    // dragged by its title bar
  bool closable = false;   // a close box in the top-left corner of the frame
  bool resizable = false;  // resized by dragging the bottom-right corner of the frame
  // Kept for the callers that ask for it; every window is modal here, as the event loop runs
  // the current window alone and clicks elsewhere are ignored.
  bool modal = false;
  BorderStyle border = BorderStyle::single_line;
  std::string title = {};
};

// The numbers callers pass as a print line style.
enum class LineStyle {
  left = 1,     // from the first interior column
  right = 2,    // ending on the last interior column
  centred = 4,  // at left column + width \ 2 - length \ 2
};

// The numbers callers pass as a box style.
enum class BoxStyle {
  single_line = 0,
  double_line = 1,
};

enum class ButtonKind {
  push,                   // "[ label ]"; state 1 normal, 2 default (drawn with the focus marks)
  check_box,              // "[X] label"; state 1 unmarked, 2 marked
  option,                 // "(•) label"; state 1 unselected, 2 selected
  area,                   // invisible; reports the cell clicked, from its top left
  vertical_scroll_bar,    // arrows on its first and last rows; state = thumb position
  horizontal_scroll_bar,  // arrows on its first and last columns; state = thumb position
};

inline constexpr int push_normal = 1;
inline constexpr int push_default = 2;
inline constexpr int check_box_unmarked = 1;
inline constexpr int check_box_marked = 2;
inline constexpr int option_unselected = 1;
inline constexpr int option_selected = 2;

// What a click on a scroll bar's arrows reports as the event value.
inline constexpr int scroll_first_arrow = -1;   // up, or left
inline constexpr int scroll_second_arrow = -2;  // down, or right

enum class EventKind {
  none,
  button_clicked,      // number, and value or row and column
  edit_field_clicked,  // number
  close_box,
  window_moved,
  window_resized,
  enter,
  tab,
  shift_tab,
  escape,
  up,
  down,
  left,
  right,
  space,
  home,
  end,
  page_up,
  page_down,
};

// Why the alert box would show nothing.
enum class AlertRefusal {
  none,
  no_free_window,    // all ten handles in use
  off_the_screen,    // the frame or the shadow would leave the screen, or the corners are reversed
  too_low,           // no room for the separator and the buttons
  buttons_too_wide,  // the push buttons do not fit along the last row
};

struct Event {
  EventKind kind = EventKind::none;
  int number = 0;  // the button or edit field clicked
  // Scroll bar: scroll_first_arrow, scroll_second_arrow, or the track position 1 to its length.
  int value = 0;
  // Area button: the cell clicked, counted from its top left (1, 1).
  int row = 0;
  int column = 0;
  friend bool operator==(const Event&, const Event&) = default;
};

}  // namespace platform::toolkit
