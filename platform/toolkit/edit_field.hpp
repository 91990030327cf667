#pragma once
// Toolkit-internal: an edit field's text and cursor, scrolling inside its visible length.
#include <string>
#include <string_view>

#include "platform/toolkit/toolkit_types.hpp"

namespace platform::toolkit {

class EditField {
 public:
  // `text` is taken up to its first NUL byte and cut to `max_length` (at most 255).
  EditField(int window, int number, std::string_view text, int row, int column, Colours colours,
            int visible_length, int max_length);

  int window() const { return window_; }
  int number() const { return number_; }
  int row() const { return row_; }
  int column() const { return column_; }
  Colours colours() const { return colours_; }
  int visible_length() const { return visible_length_; }
  const std::string& text() const { return text_; }
  // Index into the text where typing goes, 0 to its length.
  int cursor() const { return cursor_; }
  // The part of the text shown, padded with blanks to the visible length.
  std::string visible_text() const;
  // Window-relative column of the cursor.
  int cursor_column() const { return column_ + cursor_ - offset_; }

  // Inserts at the cursor; false when the text is at its maximum length.
  bool type(char character);
  void backspace();
  void erase();
  void left();
  void right();
  void home();
  void end();
  // Puts the cursor on the visible cell `cell` (0-based), at most at the end of the text.
  void place_cursor(int cell);

 private:
  void keep_cursor_visible();

  int window_;
  int number_;
  int row_;
  int column_;
  Colours colours_;
  int visible_length_;
  int max_length_;
  std::string text_;
  int cursor_ = 0;
  int offset_ = 0;  // index of the first character shown
};

}  // namespace platform::toolkit
