// Painting the file chooser list: the short view's three columns of names or the long view's
// whole entry lines, the selection reversed, and the scroll bar's thumb.
#include <algorithm>

#include "platform/machine/machine.hpp"
#include "platform/toolkit/mouse_layer.hpp"
#include "platform/toolkit/toolkit.hpp"
#include "tool_library/entry_line.hpp"
#include "tool_library/file_chooser/list.hpp"

namespace tool_library {

namespace {
constexpr int short_name_width = 12;
constexpr int list_colour = 7;  // blanks in 0 on 7

// A cell: a blank, the text cut or padded to `width`, a blank.
std::string cell_text(const std::string* entry, int width) {
  std::string text = entry ? entry->substr(0, static_cast<std::size_t>(width)) : std::string();
  text.resize(static_cast<std::size_t>(width), ' ');
  return ' ' + text + ' ';
}
}  // namespace

void FileChooserList::show(platform::Machine& machine, ListContents contents, int focus) {
  load(std::move(contents));
  machine.toolkit().set_button_state(scroll_bar_button, 1);
  repaint(machine, focus);
}

void FileChooserList::repaint(platform::Machine& machine, int focus) {
  auto& toolkit = machine.toolkit();
  if (last_painted_ == 0) {
    // The window may have been moved: its interior is asked afresh at every painting.
    const int top = toolkit.interior_top_row() - 1;
    const int left = toolkit.interior_left_column() - 1;
    platform::toolkit::HiddenPointer hidden(machine);
    toolkit.scroll_clear(
        {top + list_first_row, left + list_first_column, top + list_first_row + list_rows - 1,
         left + list_first_column + list_width - 1},
        list_rows, list_colour);
    start_view();
  }
  if (selection_ == last_painted_ || focus != list_button)
    return;
  paint(machine);
  if (contents_.count() > list_rows) {
    thumb_ = track_length_ * selection_ / (contents_.count() + 1) + 1;
    toolkit.set_button_state(scroll_bar_button, thumb_);
  }
  last_painted_ = selection_;
}

void FileChooserList::paint(platform::Machine& machine) {
  auto& toolkit = machine.toolkit();
  auto& screen = machine.screen();
  const int top = toolkit.interior_top_row() - 1;
  const int left = toolkit.interior_left_column() - 1;
  const std::uint8_t normal = platform::text_attribute(0, 7);
  const std::uint8_t selected = platform::text_attribute(7, 0);
  auto entry = [this](int index) -> const std::string* {
    return index >= 1 && index <= contents_.count()
               ? &contents_.entries[static_cast<std::size_t>(index - 1)]
               : nullptr;
  };
  platform::toolkit::HiddenPointer hidden(machine);
  for (int row = list_first_row; row <= last_row_; ++row) {
    if (options_.long_view) {
      const int index = selection_ + row - selection_row_;
      screen.put_text(top + row, left + list_first_column,
                      cell_text(entry(index), entry_line_length),
                      index == selection_ ? selected : normal);
      continue;
    }
    for (int column = 1; column <= short_view_columns; ++column) {
      const int index = entry_in_cell(column, row);
      screen.put_text(top + row, left + list_first_column + (column - 1) * short_cell_width,
                      cell_text(entry(index), short_name_width),
                      index == selection_ ? selected : normal);
    }
  }
}

}  // namespace tool_library
