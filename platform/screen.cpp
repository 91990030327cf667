/*
 * Keeps a grid of character and attribute cells and records in damage_ which of them a display has
 * to draw again. Printed text passes through write_byte, which uses and moves the cursor and takes
 * the current attribute; put and put_text write to given cells and leave both alone. Rows and
 * columns are 1-based for callers and 0-based inside cells_.
 */
#include "platform/screen.hpp"

#include "platform/cp437.hpp"
#include "platform/errors.hpp"

namespace platform {

namespace {
// The EGA palette registers after a mode set: 0-5 and 7 as CGA, 6 brown, 8-15 the bright set.
constexpr std::array<std::uint8_t, 16> default_palette = {0,  1,  2,  3,  4,  5,  20, 7,
                                                          56, 57, 58, 59, 60, 61, 62, 63};
// The two steps add up to 255, so a colour with both of its bits set is at full strength.
constexpr std::uint8_t two_thirds = 170;
constexpr std::uint8_t one_third = 85;

// The attribute byte: blink in bit 7, the background in bits 4 to 6, the foreground in 0 to 3.
// A foreground of 16 to 31 is one of 0 to 15 blinking.
constexpr int foreground_bits = 0x0F;
constexpr int background_shift = 4;
constexpr int background_bits = 0x07;
constexpr int blinking_foreground = 0x10;
}  // namespace

// The value 20 has bits 2 and 4 set: red 170, green 85, blue 0, which is the brown of palette
// entry 6.
Rgb ega_to_rgb(std::uint8_t v) {
  auto level = [v](int strong_bit, int weak_bit) {
    return static_cast<std::uint8_t>(((v >> strong_bit) & 1) * two_thirds +
                                     ((v >> weak_bit) & 1) * one_third);
  };
  return Rgb{level(2, 5), level(1, 4), level(0, 3)};
}

// Foreground 30 on background 1 gives 0x80 for blink, 0x10 for the background and 14 for the
// foreground: 0x9E.
std::uint8_t text_attribute(int foreground, int background) {
  const int blink = (foreground & blinking_foreground) ? blink_bit : 0;
  return static_cast<std::uint8_t>(((background & background_bits) << background_shift) |
                                   (foreground & foreground_bits) | blink);
}

int attribute_foreground(std::uint8_t attribute) {
  return attribute & foreground_bits;
}

int attribute_background(std::uint8_t attribute) {
  return (attribute >> background_shift) & background_bits;
}

Screen::Screen() : palette_(default_palette) {
  damage_.add_all();
}

// Backgrounds 8 to 15 are accepted, but text_attribute keeps three bits of them, so 9 is stored as
// 1.
void Screen::set_colour(int foreground, int background) {
  if (foreground < 0 || foreground > 31 || background < 0 || background > 15)
    throw RuntimeError(ErrorKind::illegal_function_call);
  attribute_ = text_attribute(foreground, background);
}

void Screen::locate(int row, int column) {
  if (row < 1 || row > screen_rows || column < 1 || column > screen_columns)
    throw RuntimeError(ErrorKind::illegal_function_call);
  cursor_row_ = row;
  cursor_column_ = column;
}

void Screen::set_cursor_visible(bool visible) {
  cursor_visible_ = visible;
}

// Copies from the top down, so that each row is read before it is overwritten. The new bottom row
// takes the current attribute, and the cursor stays where it is.
void Screen::scroll_up() {
  for (int r = 1; r < screen_rows; ++r) cells_[r - 1] = cells_[r];
  cells_[screen_rows - 1].fill(Cell{' ', attribute_});
  damage_.add_all();
}

void Screen::next_line() {
  cursor_column_ = 1;
  if (cursor_row_ == screen_rows)
    scroll_up();
  else
    ++cursor_row_;
}

// The column can stand at 81 after a write to column 80. The wrap has to come before the store,
// which would otherwise index past the end of the row.
void Screen::write_byte(std::uint8_t byte) {
  if (cursor_column_ > screen_columns)
    next_line();
  cells_[cursor_row_ - 1][cursor_column_ - 1] = Cell{byte, attribute_};
  damage_.add(cursor_row_, cursor_column_);
  ++cursor_column_;
}

void Screen::print(std::string_view text) {
  for (char c : text) write_byte(static_cast<std::uint8_t>(c));
}

// Exactly 80 characters from column 1 leave the wrap pending, and next_line then moves down once,
// so no empty row follows.
void Screen::print_line(std::string_view text) {
  print(text);
  next_line();
}

void Screen::clear() {
  for (auto& row : cells_) row.fill(Cell{' ', attribute_});
  damage_.add_all();
  cursor_row_ = 1;
  cursor_column_ = 1;
}

void Screen::screen_mode(int mode) {
  if (mode != 0)
    throw RuntimeError(ErrorKind::illegal_function_call);
  mode_ = mode;
}

void Screen::set_size(int columns, int rows) {
  if (columns != screen_columns || rows != screen_rows)
    throw RuntimeError(ErrorKind::illegal_function_call);
  if (columns == columns_ && rows == rows_)
    return;
  columns_ = columns;
  rows_ = rows;
  palette_ = default_palette;
  clear();
}

void Screen::set_palette(int attribute, int colour_value) {
  if (attribute < 0 || attribute > 15 || colour_value < 0 || colour_value > 63)
    throw RuntimeError(ErrorKind::illegal_function_call);
  palette_[attribute] = static_cast<std::uint8_t>(colour_value);
  // Every cell that shows this entry changes colour.
  damage_.add_all();
}

// Keeps the low six bits where set_palette would refuse the value: 64 becomes 0.
void Screen::set_border(int colour_value) {
  border_ = static_cast<std::uint8_t>(colour_value & 0x3F);
}

// A position off the screen throws std::out_of_range here, row 0 included, since -1 converts to a
// huge index.
const Cell& Screen::cell(int row, int column) const {
  return cells_.at(row - 1).at(column - 1);
}

void Screen::put(int row, int column, Cell cell) {
  if (row < 1 || row > screen_rows || column < 1 || column > screen_columns)
    return;
  cells_[row - 1][column - 1] = cell;
  damage_.add(row, column);
}

// Text does not wrap: five characters from column 78 fill 78 to 80, and put drops the other two.
void Screen::put_text(int row, int column, std::string_view text, std::uint8_t attribute) {
  for (char c : text) put(row, column++, Cell{static_cast<std::uint8_t>(c), attribute});
}

std::string Screen::row_text(int row) const {
  std::string line;
  for (const Cell& c : cells_.at(row - 1)) line += cp437_glyph_utf8(c.character);
  return line;
}

std::string Screen::dump_text() const {
  std::string text;
  for (int r = 1; r <= screen_rows; ++r) text += row_text(r) + "\n";
  return text;
}

}  // namespace platform
