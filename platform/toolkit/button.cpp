// Buttons of the current window: push buttons, check boxes, option buttons, area buttons and
// scroll bars; their looks and their states.
#include "platform/toolkit/button.hpp"

#include <algorithm>
#include <string>

#include "platform/screen.hpp"
#include "platform/toolkit/glyphs.hpp"
#include "platform/toolkit/mouse_layer.hpp"
#include "platform/toolkit/toolkit.hpp"
#include "platform/toolkit/toolkit_host.hpp"

namespace platform::toolkit {

namespace {
// "[ " label " ]", "[X] " label, "(•) " label: four cells besides the label.
constexpr int label_decoration = 4;

// Builds the bar as one character per cell, for both directions. With columns 5 to 10 the track
// has 4 positions, so state 2 gives arrow, shade, thumb, shade, shade, arrow. A state outside 1 to
// the track length shows no thumb.
std::string scroll_bar_look(const Button& button) {
  const bool vertical = button.kind == ButtonKind::vertical_scroll_bar;
  const int track = button.track_length();
  std::string look(1, static_cast<char>(vertical ? arrow_up : arrow_left));
  for (int position = 1; position <= track; ++position)
    look += static_cast<char>(position == button.state ? thumb_mark : track_shade);
  // A bar of a single cell gets the first arrow alone; a second one would spill over the cell next
  // to it.
  if (vertical ? button.place.bottom_row > button.place.top_row
               : button.place.right_column > button.place.left_column)
    look += static_cast<char>(vertical ? arrow_down : arrow_right);
  return look;
}
}  // namespace

// The label sets the width of the first three kinds, and the right and bottom edges given at
// opening are ignored: "OK" at column 5 ends at 5 + 2 + 4 - 1 = 10.
Corners Button::extent() const {
  const int label_end = place.left_column + static_cast<int>(label.size()) + label_decoration - 1;
  switch (kind) {
    case ButtonKind::push:
    case ButtonKind::check_box:
    case ButtonKind::option:
      return {place.top_row, place.left_column, place.top_row, label_end};
    case ButtonKind::area:
      return place;
    case ButtonKind::vertical_scroll_bar:
      return {place.top_row, place.left_column, place.bottom_row, place.left_column};
    case ButtonKind::horizontal_scroll_bar:
      return {place.top_row, place.left_column, place.top_row, place.right_column};
  }
  return place;
}

// Rows 3 to 10 leave 10 - 3 - 1 = 6 positions. A bar of one or two cells has no track, and the
// clamp keeps the result from going negative.
int Button::track_length() const {
  switch (kind) {
    case ButtonKind::vertical_scroll_bar:
      return std::max(0, place.bottom_row - place.top_row - 1);
    case ButtonKind::horizontal_scroll_bar:
      return std::max(0, place.right_column - place.left_column - 1);
    default:
      return 0;
  }
}

// A number already in use in the current window replaces that button in its slot; a new number
// takes the first free slot. The result is false without a current window or when the slots are
// full.
bool Toolkit::open_button(int number, int state, std::string_view label, Corners place,
                          ButtonKind kind) {
  const Window* window = current_record();
  if (!window)
    return false;
  Button opened{window->handle, number, kind, state, std::string(label), place};
  Button* button = find_button(number);
  if (!button) {
    auto slot = std::find_if(buttons_.begin(), buttons_.end(), [](const auto& b) { return !b; });
    if (slot == buttons_.end())
      return false;
    // Fills the empty slot with a default button, so the assignment below serves new and reopened
    // buttons alike.
    button = &slot->emplace();
  }
  *button = std::move(opened);
  paint_button(*button);
  return true;
}

// The state is stored unchecked, as its meaning depends on the kind: a look for push buttons, a
// mark for check boxes, a thumb position for scroll bars. An unknown number is ignored.
void Toolkit::set_button_state(int number, int state) {
  Button* button = find_button(number);
  if (!button)
    return;
  button->state = state;
  paint_button(*button);
}

void Toolkit::toggle_button_state(int number) {
  Button* button = find_button(number);
  if (!button)
    return;
  switch (button->kind) {
    case ButtonKind::push:
    case ButtonKind::check_box:
    case ButtonKind::option:
      // The two states of these kinds are 1 and 2 (normal/default, unmarked/marked).
      set_button_state(number, button->state == 2 ? 1 : 2);
      break;
    default:
      break;
  }
}

// 0 stands for a missing button, but a button opened with state 0 gives the same answer.
int Toolkit::button_state(int number) const {
  const Button* button = find_button(number);
  return button ? button->state : 0;
}

int Toolkit::track_length(int number) const {
  const Button* button = find_button(number);
  return button ? button->track_length() : 0;
}

void Toolkit::delete_button(int number) {
  Button* button = find_button(number);
  if (!button)
    return;
  // An area button draws nothing itself, so blanking its cells would wipe whatever the window
  // shows there.
  if (button->kind != ButtonKind::area)
    blank_cells(*current_record(), button->extent());
  // The pointer leads into this array, so comparing addresses finds the slot to empty; open_button
  // can then use it again.
  for (auto& b : buttons_)
    if (b && &*b == button)
      b.reset();
}

// Takes the window from the button's own handle, not from the current window, and does nothing if
// that window has no record.
void Toolkit::paint_button(const Button& button) {
  const Window* window = window_record(button.window);
  if (!window)
    return;
  const Colours text = window->spec.text;
  const std::uint8_t normal = text_attribute(text.foreground, text.background);
  const std::uint8_t reversed = text_attribute(text.background, text.foreground);
  const Corners& at = button.place;
  Screen& screen = host_.screen();
  HiddenPointer hidden(host_);
  switch (button.kind) {
    case ButtonKind::push:
      // Drawn in three pieces because the middle one has its colours swapped. For "OK" at column 5
      // they take 5, 6 to 9, and 10, the same six cells as "[ OK ]", so a change of state
      // overwrites the old look completely.
      if (button.state == push_default) {
        put_interior_text(screen, *window, at.top_row, at.left_column, "[", normal);
        put_interior_text(
            screen, *window, at.top_row, at.left_column + 1,
            static_cast<char>(focus_left_mark) + button.label + static_cast<char>(focus_right_mark),
            reversed);
        put_interior_text(screen, *window, at.top_row,
                          at.left_column + static_cast<int>(button.label.size()) + 3, "]", normal);
      } else {
        put_interior_text(screen, *window, at.top_row, at.left_column, "[ " + button.label + " ]",
                          normal);
      }
      break;
    case ButtonKind::check_box:
    case ButtonKind::option: {
      const bool marked = button.state == check_box_marked;
      const bool check = button.kind == ButtonKind::check_box;
      // Both empty looks are four characters with the gap at index 1, where the mark goes;
      // label_decoration counts on that length.
      std::string look = check ? "[ ] " : "( ) ";
      if (marked)
        look[1] = check ? 'X' : static_cast<char>(option_mark);
      put_interior_text(screen, *window, at.top_row, at.left_column, look + button.label, normal);
      break;
    }
    case ButtonKind::vertical_scroll_bar: {
      const std::string look = scroll_bar_look(button);
      for (std::size_t i = 0; i < look.size(); ++i)
        put_interior_text(screen, *window, at.top_row + static_cast<int>(i), at.left_column,
                          look.substr(i, 1), normal);
      break;
    }
    case ButtonKind::horizontal_scroll_bar:
      put_interior_text(screen, *window, at.top_row, at.left_column, scroll_bar_look(button),
                        normal);
      break;
    case ButtonKind::area:
      break;
  }
}

// Takes window-relative cells and fills them with the window's text colours. A negative width is
// raised to 0 before the cast, which would otherwise turn it into a huge length.
void Toolkit::blank_cells(const Window& window, Corners cells) {
  const Colours text = window.spec.text;
  const std::string blanks(static_cast<std::size_t>(std::max(0, cells.width())), ' ');
  HiddenPointer hidden(host_);
  for (int row = cells.top_row; row <= cells.bottom_row; ++row)
    put_interior_text(host_.screen(), window, row, cells.left_column, blanks,
                      text_attribute(text.foreground, text.background));
}

// Numbers are unique within a window, not across windows, so the handle must match too. The
// pointer is valid until its slot is emptied.
Button* Toolkit::find_button(int number) {
  const int window = current_window();
  for (auto& b : buttons_)
    if (b && b->window == window && b->number == number)
      return &*b;
  return nullptr;
}

// The cast lets both versions share one search, which itself changes nothing.
const Button* Toolkit::find_button(int number) const {
  return const_cast<Toolkit*>(this)->find_button(number);
}

}  // namespace platform::toolkit
