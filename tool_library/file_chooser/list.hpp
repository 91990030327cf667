#pragma once
// The file chooser's list: its entries (files, then directories, then drives), the short and
// long views, the selection moved by keys, clicks and the scroll bar, and its painting in the
// chooser's window. Positions are rows and columns of that window's interior.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/toolkit/toolkit_types.hpp"
#include "tool_library/file_chooser/options.hpp"

namespace platform {
class Machine;
}

namespace tool_library {

// The buttons of the chooser's window that the list works with.
inline constexpr int list_button = 1;        // the area button over the list and its box
inline constexpr int scroll_bar_button = 2;  // the vertical scroll bar beside it

// The list's place in the window: rows 5 to 16, columns 3 to 44.
inline constexpr int list_first_row = 5;
inline constexpr int list_rows = 12;
inline constexpr int list_first_column = 3;
inline constexpr int list_width = 42;
// The short view: three columns of cells 14 characters wide (a blank, 12 name characters, a
// blank); the long view: a blank, the whole entry line, a blank.
inline constexpr int short_view_columns = 3;
inline constexpr int short_cell_width = 14;

// Two clicks on the selected entry closer than this, in seconds, are a double click.
inline constexpr float double_click_interval = 0.33f;

// What reading the list finds: entry k is entries[k - 1].
struct ListContents {
  std::vector<std::string> entries;
  std::int16_t first_directory_index = 1;  // the number of file lines + 1
  std::int64_t total_size = 0;             // of the listed files
  std::string volume_label;                // empty when the drive has none

  int count() const { return static_cast<int>(entries.size()); }
};

class FileChooserList {
 public:
  // `options` are the dialog's, read at every step; `track_length` is the scroll bar's.
  FileChooserList(const FileChooserOptions& options, int track_length);

  // Reads the current directory for `search_text` and the options, then shows it
  // (reading.cpp).
  void read(platform::Machine& machine, std::string_view search_text, int focus);
  // Takes what a reading found: the view is marked for a reset, the thumb goes to 1, and the
  // list is repainted for `focus`.
  void show(platform::Machine& machine, ListContents contents, int focus);
  // The state part of show: the new entries, the selection on the first one, the view marked
  // for a reset.
  void load(ListContents contents);

  void one_step_up();
  void one_step_down();
  void steps_up(int steps);
  void steps_down(int steps);
  // Up, Down, Home, End, Left, Right, PgUp and PgDn; other events do nothing.
  void key_move(platform::toolkit::EventKind key);
  // A click at `row` (1 to 14) and `column` (1 to 42) of the list's area button; waits for
  // the button's release. True for a double click on the selected entry.
  bool click(platform::Machine& machine, int row, int column);
  // The scroll bar's event value: an arrow, or a track position.
  void scroll_bar_click(int value);

  // Clears the list area when the view was marked for a reset; paints the view when the
  // selection moved and the list has the focus (`focus` is the dialog's current button).
  void repaint(platform::Machine& machine, int focus);
  // The next repaint clears the list area and puts the selection on the first entry.
  void reset_view() { last_painted_ = 0; }

  // Empty when the list has no entries.
  const std::string& selected_entry() const;
  const ListContents& contents() const { return contents_; }
  int count() const { return contents_.count(); }
  int selection() const { return selection_; }
  int selection_row() const { return selection_row_; }
  int selection_column() const { return selection_column_; }
  int top_entry() const { return top_entry_; }
  int last_row() const { return last_row_; }
  int thumb() const { return thumb_; }

 private:
  void start_view();
  void paint(platform::Machine& machine);
  // The short view's cell of a column (1 to 3) and window row.
  int entry_in_cell(int column, int row) const;

  const FileChooserOptions& options_;
  int track_length_;
  ListContents contents_;
  int selection_ = 1;
  int selection_row_ = list_first_row;
  int selection_column_ = 1;
  int top_entry_ = 1;
  int last_row_ = list_first_row - 1;
  int last_painted_ = 0;
  int thumb_ = 1;
  float last_click_time_;
};

}  // namespace tool_library
