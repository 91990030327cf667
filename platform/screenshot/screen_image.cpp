#include "platform/screenshot/screen_image.hpp"

#include <utility>

namespace platform::screenshot {

namespace {
// The VGA copies the eighth column into the ninth for the line-drawing codes, so horizontal
// lines and blocks join up across cells; every other glyph gets a blank ninth column.
constexpr std::uint8_t line_drawing_first = 0xC0;
constexpr std::uint8_t line_drawing_last = 0xDF;

bool ninth_column_lit(const PsfFont& font, std::uint8_t code, int row) {
  return code >= line_drawing_first && code <= line_drawing_last &&
         font.pixel(code, row, psf_glyph_width - 1);
}

void draw_cell(Image& image, const Screen& screen, PointerView pointer, const PsfFont& font,
               int row, int column) {
  const Cell& cell = screen.cell(row, column);
  // Blinking cells are drawn in the phase where their character shows.
  Rgb foreground = screen.rgb(attribute_foreground(cell.attribute));
  Rgb background = screen.rgb(attribute_background(cell.attribute));
  // The text-mode mouse pointer inverts the cell under it, as the terminal shows it too.
  if (pointer.visible && pointer.row == row && pointer.column == column)
    std::swap(foreground, background);
  const bool cursor_here =
      screen.cursor_visible() && screen.cursor_row() == row && screen.cursor_column() == column;

  const int left = border_pixels + (column - 1) * cell_width;
  const int top = border_pixels + (row - 1) * font.height;
  const int cursor_top = font.height - cursor_lines_above_bottom;
  for (int y = 0; y < font.height; ++y) {
    const bool cursor_line = cursor_here && y >= cursor_top && y < cursor_top + cursor_height;
    for (int x = 0; x < cell_width; ++x) {
      const bool lit = x < psf_glyph_width ? font.pixel(cell.character, y, x)
                                           : ninth_column_lit(font, cell.character, y);
      image.set(left + x, top + y, lit || cursor_line ? foreground : background);
    }
  }
}
}  // namespace

int image_width() {
  return screen_columns * cell_width + 2 * border_pixels;
}

int image_height(const PsfFont& font) {
  return screen_rows * font.height + 2 * border_pixels;
}

Image render_screen(const Screen& screen, PointerView pointer, const PsfFont& font) {
  Image image(image_width(), image_height(font), screen.border_rgb());
  for (int row = 1; row <= screen_rows; ++row)
    for (int column = 1; column <= screen_columns; ++column)
      draw_cell(image, screen, pointer, font, row, column);
  return image;
}

}  // namespace platform::screenshot
