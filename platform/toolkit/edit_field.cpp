// Edit fields of the current window: a line of text typed into, scrolling inside its visible
// length, with the terminal cursor where typing goes.
#include "platform/toolkit/edit_field.hpp"

#include <algorithm>

#include "platform/screen.hpp"
#include "platform/toolkit/mouse_layer.hpp"
#include "platform/toolkit/toolkit.hpp"
#include "platform/toolkit/toolkit_host.hpp"

namespace platform::toolkit {

namespace {
// Without a NUL, find gives npos and substr keeps the whole text.
std::string up_to_nul(std::string_view text) {
  return std::string(text.substr(0, text.find('\0')));
}
}  // namespace

EditField::EditField(int window, int number, std::string_view text, int row, int column,
                     Colours colours, int visible_length, int max_length)
    : window_(window),
      number_(number),
      row_(row),
      column_(column),
      colours_(colours),
      visible_length_(std::max(1, visible_length)),
      max_length_(std::clamp(max_length, 0, max_edit_length)),
      text_(up_to_nul(text)) {
  if (static_cast<int>(text_.size()) > max_length_)
    text_.resize(static_cast<std::size_t>(max_length_));
  // Starts the cursor behind the text and scrolls to it: 10 characters in 5 cells give offset 6,
  // showing the last four characters and the empty cell where typing goes on.
  end();
}

std::string EditField::visible_text() const {
  // The start is held to the text's length, since substr throws for a start beyond it.
  std::string shown = text_.substr(std::min(text_.size(), static_cast<std::size_t>(offset_)),
                                   static_cast<std::size_t>(visible_length_));
  // Padding to the full width lets a repaint cover characters left over from a longer text.
  shown.resize(static_cast<std::size_t>(visible_length_), ' ');
  return shown;
}

bool EditField::type(char character) {
  // A NUL is refused because the constructor ends the text at one; the text thus holds none.
  if (character == '\0' || static_cast<int>(text_.size()) >= max_length_)
    return false;
  text_.insert(static_cast<std::size_t>(cursor_), 1, character);
  ++cursor_;
  keep_cursor_visible();
  return true;
}

void EditField::backspace() {
  if (cursor_ == 0)
    return;
  // The cursor steps back first, so the character removed is the one before it.
  text_.erase(static_cast<std::size_t>(--cursor_), 1);
  keep_cursor_visible();
}

void EditField::erase() {
  if (cursor_ < static_cast<int>(text_.size()))
    text_.erase(static_cast<std::size_t>(cursor_), 1);
  // The cursor stays where it is, but the shorter text may call for a smaller offset.
  keep_cursor_visible();
}

void EditField::left() {
  if (cursor_ > 0)
    --cursor_;
  keep_cursor_visible();
}

void EditField::right() {
  if (cursor_ < static_cast<int>(text_.size()))
    ++cursor_;
  keep_cursor_visible();
}

void EditField::home() {
  cursor_ = 0;
  keep_cursor_visible();
}

void EditField::end() {
  cursor_ = static_cast<int>(text_.size());
  keep_cursor_visible();
}

void EditField::place_cursor(int cell) {
  // A click right of the text lands behind its last character. With offset 6 and 10 characters,
  // cell 4 gives index 10.
  cursor_ = std::clamp(offset_ + cell, 0, static_cast<int>(text_.size()));
  keep_cursor_visible();
}

void EditField::keep_cursor_visible() {
  // The cell after the last character is where typing appends, so it counts as text; no
  // more of the field than that stays empty once the text shrinks.
  const int length = static_cast<int>(text_.size());
  // With 5 visible cells and offset 6, deleting from 10 characters down to 9 lowers the offset to
  // 9 + 1 - 5 = 5. This step must precede the two below, which then move the offset just far
  // enough to show the cursor.
  offset_ = std::min(offset_, std::max(0, length + 1 - visible_length_));
  if (cursor_ < offset_)
    offset_ = cursor_;
  if (cursor_ >= offset_ + visible_length_)
    offset_ = cursor_ - visible_length_ + 1;
}

// Reopening a number of the current window replaces its field, text and cursor included. The
// result is false without a window or a free slot.
bool Toolkit::open_edit_field(int number, std::string_view text, int row, int column,
                              Colours colours, int visible_length, int max_length) {
  const Window* window = current_record();
  if (!window)
    return false;
  EditField opened(window->handle, number, text, row, column, colours, visible_length, max_length);
  EditField* field = find_edit_field(number);
  if (!field) {
    auto slot =
        std::find_if(edit_fields_.begin(), edit_fields_.end(), [](const auto& f) { return !f; });
    if (slot == edit_fields_.end())
      return false;
    // EditField has no default constructor, so an empty slot is filled with a copy at once; the
    // assignment below is what a reopened field needs.
    field = &slot->emplace(opened);
  }
  *field = opened;
  paint_edit_field(*field);
  return true;
}

std::string Toolkit::edit_field_text(int number) const {
  const EditField* field = find_edit_field(number);
  return field ? field->text() : std::string();
}

void Toolkit::delete_edit_field(int number) {
  EditField* field = find_edit_field(number);
  if (!field)
    return;
  // Blanks the visible cells in the window's text colours, not the field's, so no coloured strip
  // stays behind.
  blank_cells(*current_record(), Corners{field->row(), field->column(), field->row(),
                                         field->column() + field->visible_length() - 1});
  for (auto& f : edit_fields_)
    if (f && &*f == field)
      f.reset();
}

void Toolkit::paint_edit_field(const EditField& field) {
  const Window* window = window_record(field.window());
  if (!window)
    return;
  HiddenPointer hidden(host_);
  put_interior_text(host_.screen(), *window, field.row(), field.column(), field.visible_text(),
                    text_attribute(field.colours().foreground, field.colours().background));
}

// As with buttons, a number counts within its window, so both must match; null when there is none.
EditField* Toolkit::find_edit_field(int number) {
  const int window = current_window();
  for (auto& f : edit_fields_)
    if (f && f->window() == window && f->number() == number)
      return &*f;
  return nullptr;
}

const EditField* Toolkit::find_edit_field(int number) const {
  return const_cast<Toolkit*>(this)->find_edit_field(number);
}

// Picks the lowest number, whatever the order of the slots. The event loop falls back on it when
// the number to edit names no field.
EditField* Toolkit::first_edit_field() {
  EditField* first = nullptr;
  const int window = current_window();
  for (auto& f : edit_fields_)
    if (f && f->window() == window && (!first || f->number() < first->number()))
      first = &*f;
  return first;
}

}  // namespace platform::toolkit
