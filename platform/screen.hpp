#pragma once
// The 80 x 25 colour text screen: cells of (code page 437 character, attribute byte), the
// current colours, the cursor, the 16-entry EGA palette and the border (overscan) colour.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/screen_damage.hpp"

namespace platform {

inline constexpr int screen_rows = 25;
inline constexpr int screen_columns = 80;

struct Cell {
  std::uint8_t character = ' ';
  std::uint8_t attribute = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

using Damage = CellDamage<screen_rows, screen_columns>;

struct Rgb {
  std::uint8_t red = 0, green = 0, blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A 6-bit EGA colour value: bits 0, 1, 2 add blue, green, red at two thirds (170), bits 3, 4, 5
// add them at one third (85).
Rgb ega_to_rgb(std::uint8_t colour_value);

// The attribute byte of a foreground 0 to 31 (16 to 31 blink) on a background 0 to 7.
std::uint8_t text_attribute(int foreground, int background);

inline constexpr std::uint8_t blink_bit = 0x80;

// The colours of an attribute byte: foreground 0 to 15 and background 0 to 7, blink aside.
int attribute_foreground(std::uint8_t attribute);
int attribute_background(std::uint8_t attribute);

class Screen {
 public:
  Screen();

  // COLOR: foreground 0 to 31 (16 to 31 blink), background 0 to 7.
  void set_colour(int foreground, int background);
  std::uint8_t attribute() const { return attribute_; }

  // LOCATE, 1-based.
  void locate(int row, int column);
  int cursor_row() const { return cursor_row_; }
  int cursor_column() const {
    return cursor_column_ > screen_columns ? screen_columns : cursor_column_;
  }
  void set_cursor_visible(bool visible);
  bool cursor_visible() const { return cursor_visible_; }

  // PRINT: every byte is a glyph. Writing the last column leaves the cursor pending, so the
  // 80th column of row 25 written with no line end does not scroll; the next byte wraps.
  void print(std::string_view text);
  void print_line(std::string_view text);

  // CLS: blanks in the current colours, cursor home.
  void clear();
  // SCREEN 0.
  void screen_mode(int mode);
  // WIDTH: sets the mode again, clearing, only when the size changes.
  void set_size(int columns, int rows);
  int columns() const { return columns_; }
  int rows() const { return rows_; }

  void set_palette(int attribute, int colour_value);
  std::uint8_t palette(int attribute) const { return palette_.at(attribute & 0x0F); }
  // The colour that attribute number 0 to 15 shows through the palette.
  Rgb rgb(int attribute) const { return ega_to_rgb(palette(attribute)); }

  void set_border(int colour_value);
  std::uint8_t border() const { return border_; }
  Rgb border_rgb() const { return ega_to_rgb(border_); }

  // Direct cell access, 1-based; positions off the screen are ignored on writes.
  const Cell& cell(int row, int column) const;
  void put(int row, int column, Cell cell);
  void put_text(int row, int column, std::string_view text, std::uint8_t attribute);

  // A row as UTF-8 text, for dumps and tests.
  std::string row_text(int row) const;
  std::string dump_text() const;

  // The cells written since the display last showed the screen (all of them at first, and after
  // a clear, a scroll or a palette change); the machine clears it once a frame is shown.
  const Damage& damage() const { return damage_; }
  void clear_damage() { damage_.clear(); }

 private:
  void scroll_up();
  // The cursor to the first column of the next row, the screen scrolled up on the last one.
  void next_line();
  void write_byte(std::uint8_t byte);

  std::array<std::array<Cell, screen_columns>, screen_rows> cells_{};
  std::array<std::uint8_t, 16> palette_{};
  std::uint8_t attribute_ = 0x07;
  std::uint8_t border_ = 0;
  int cursor_row_ = 1;
  int cursor_column_ = 1;
  bool cursor_visible_ = false;
  int columns_ = screen_columns;
  int rows_ = screen_rows;
  int mode_ = 0;
  Damage damage_;
};

}  // namespace platform
