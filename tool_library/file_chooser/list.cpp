// The file chooser list's state and its moves: single steps in both views, key moves, clicks
// in the list and on the scroll bar.
#include "tool_library/file_chooser/list.hpp"

#include <algorithm>

#include "platform/machine/machine.hpp"
#include "tool_library/screen_helpers.hpp"

namespace tool_library {

namespace {
constexpr int short_cells = short_view_columns * list_rows;
// Key moves that jump a page of the list.
constexpr int page_steps = list_rows;
// Rows of a click in the area button: 0 is the box's top border, 13 its bottom border.
constexpr int top_border_row = 0;
constexpr int bottom_border_row = list_rows + 1;

// DOS started the click time at 0, so a first click within a third of a second after midnight
// was taken for a double click; a time no timer reading can come near rules that out.
constexpr float never_clicked = -1000.0f;

const std::string no_entry;
}  // namespace

FileChooserList::FileChooserList(const FileChooserOptions& options, int track_length)
    : options_(options), track_length_(track_length), last_click_time_(never_clicked) {}

void FileChooserList::load(ListContents contents) {
  contents_ = std::move(contents);
  last_row_ = list_first_row - 1 + std::min<int>(list_rows, contents_.count());
  reset_view();
  start_view();
}

void FileChooserList::start_view() {
  selection_ = 1;
  selection_row_ = list_first_row;
  selection_column_ = 1;
  top_entry_ = 1;
}

const std::string& FileChooserList::selected_entry() const {
  if (selection_ < 1 || selection_ > contents_.count())
    return no_entry;
  return contents_.entries[static_cast<std::size_t>(selection_ - 1)];
}

int FileChooserList::entry_in_cell(int column, int row) const {
  return top_entry_ + (column - 1) * (last_row_ - (list_first_row - 1)) + (row - list_first_row);
}

void FileChooserList::one_step_up() {
  if (selection_ <= 1)
    return;
  --selection_;
  if (options_.long_view) {
    if (selection_row_ != list_first_row)
      --selection_row_;
    return;
  }
  if (--selection_row_ >= list_first_row)
    return;
  if (selection_column_ > 1) {
    --selection_column_;
    selection_row_ = last_row_;
  } else {
    selection_row_ = list_first_row;
    if (top_entry_ != 1)
      --top_entry_;
  }
}

void FileChooserList::one_step_down() {
  if (selection_ >= contents_.count())
    return;
  ++selection_;
  if (options_.long_view) {
    if (selection_row_ != last_row_)
      ++selection_row_;
    return;
  }
  if (++selection_row_ <= last_row_)
    return;
  if (selection_column_ < short_view_columns) {
    ++selection_column_;
    selection_row_ = list_first_row;
  } else {
    selection_row_ = last_row_;
    if (top_entry_ != contents_.count() - (short_cells - 1))
      ++top_entry_;
  }
}

void FileChooserList::steps_up(int steps) {
  for (int i = 0; i < steps; ++i) one_step_up();
}

void FileChooserList::steps_down(int steps) {
  for (int i = 0; i < steps; ++i) one_step_down();
}

void FileChooserList::key_move(platform::toolkit::EventKind key) {
  using platform::toolkit::EventKind;
  switch (key) {
    case EventKind::up:
      one_step_up();
      break;
    case EventKind::down:
      one_step_down();
      break;
    case EventKind::home:
      steps_up(contents_.count());
      break;
    case EventKind::end:
      steps_down(contents_.count());
      break;
    case EventKind::left:
    case EventKind::page_up:
      steps_up(page_steps);
      break;
    case EventKind::right:
    case EventKind::page_down:
      steps_down(page_steps);
      break;
    default:
      break;
  }
}

bool FileChooserList::click(platform::Machine& machine, int row, int column) {
  const int clicked_row = row - 1;
  const int clicked_column = (column - 1) / short_cell_width + 1;
  int distance = clicked_row - (selection_row_ - (list_first_row - 1));
  if (!options_.long_view)
    distance += list_rows * (clicked_column - selection_column_);
  bool double_click = false;
  if (clicked_row == top_border_row) {
    one_step_up();
  } else if (clicked_row == bottom_border_row) {
    one_step_down();
  } else if (distance < 0) {
    steps_up(-distance);
  } else if (distance > 0) {
    steps_down(distance);
  } else {
    // The timer starts again from 0 at midnight: a click before it and one after it are far
    // apart, not a negative time apart.
    const float elapsed = machine.clock().seconds_since_midnight() - last_click_time_;
    double_click = elapsed >= 0.0f && elapsed < double_click_interval;
  }
  wait_for_mouse_button_release(machine);
  last_click_time_ = machine.clock().seconds_since_midnight();
  return double_click;
}

void FileChooserList::scroll_bar_click(int value) {
  if (value == platform::toolkit::scroll_first_arrow) {
    one_step_up();
    return;
  }
  if (value == platform::toolkit::scroll_second_arrow) {
    one_step_down();
    return;
  }
  if (contents_.count() <= list_rows || track_length_ < 2)
    return;
  const int count = contents_.count();
  const int target = std::clamp((count - 1) * (value - 1) / (track_length_ - 1) + 1, 1, count);
  // Toward the target from wherever the selection is. Deciding the direction by the thumb
  // against the clicked position, as DOS did, ran a click on the thumb's own position (or one
  // left behind by earlier steps) away from the target to entry 1.
  while (selection_ != target) {
    if (selection_ < target)
      one_step_down();
    else
      one_step_up();
  }
}

}  // namespace tool_library
