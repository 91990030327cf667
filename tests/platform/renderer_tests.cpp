// The renderer's bytes fed to libvterm, an independent terminal emulator: what it shows must be
// the screen model, cell for cell.
#include <gtest/gtest.h>

#include "platform/cp437.hpp"
#include "platform/terminal/renderer.hpp"
#include "platform/terminal/xterm_colours.hpp"
#include "tests/platform/vterm_emulator.hpp"

using namespace platform;
using namespace platform::terminal;
using test_support::EmulatedCell;
using test_support::VtermEmulator;

namespace {

constexpr int frame_byte_budget = 64;

// Every character code and every attribute byte (blinking ones included), on a palette and
// border the program changed.
Screen every_code_and_attribute() {
  Screen screen;
  screen.set_palette(8, 40);
  screen.set_palette(6, 25);
  screen.set_palette(9, 49);
  screen.set_palette(1, 8);
  screen.set_border(49);
  for (int i = 0; i < screen_rows * screen_columns; ++i) {
    const auto code = static_cast<std::uint8_t>(i % 256);
    const auto attribute = static_cast<std::uint8_t>((i + i / 256) % 256);
    screen.put(i / screen_columns + 1, i % screen_columns + 1, Cell{code, attribute});
  }
  return screen;
}

std::string rgb_text(Rgb c) {
  return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
}

// The screen cell as the terminal must show it (0 and 255 as blanks); the pointer inverted.
void expect_cell(const VtermEmulator& vt, int vt_row, int vt_column, const Screen& screen, int row,
                 int column, bool inverted = false) {
  const Cell& model = screen.cell(row, column);
  const EmulatedCell shown = vt.cell(vt_row, vt_column);
  Rgb fg = screen.rgb(model.attribute & 0x0F), bg = screen.rgb((model.attribute >> 4) & 0x07);
  if (inverted)
    std::swap(fg, bg);
  SCOPED_TRACE("screen cell " + std::to_string(row) + "," + std::to_string(column) + " code " +
               std::to_string(model.character) + " attribute " + std::to_string(model.attribute));
  EXPECT_EQ(shown.glyph, cp437_glyph(model.character));
  EXPECT_EQ(rgb_text(shown.foreground), rgb_text(fg));
  EXPECT_EQ(rgb_text(shown.background), rgb_text(bg));
  EXPECT_EQ(shown.blink, (model.attribute & blink_bit) != 0);
}

void expect_screen(const VtermEmulator& vt, const Screen& screen, int top = 0, int left = 0,
                   int rows = screen_rows, int columns = screen_columns) {
  for (int row = 1; row <= rows; ++row)
    for (int column = 1; column <= columns; ++column)
      expect_cell(vt, top + row - 1, left + column - 1, screen, row, column);
}

}  // namespace

TEST(Renderer, EveryCodeAndAttributeShowsWithItsGlyphAndExactColours) {
  const Screen screen = every_code_and_attribute();
  Renderer renderer(ColourDepth::truecolor);
  VtermEmulator vt(25, 80);
  vt.feed(renderer.render(screen, PointerView{}, TerminalSize{25, 80}));
  expect_screen(vt, screen);
  EXPECT_EQ(cp437_glyph(178), U'\u2593');  // ▓ reaches the terminal as itself
  EXPECT_EQ(vt.cell(178 / 80, 178 % 80).glyph, U'\u2593');
}

TEST(Renderer, WithoutTruecolorEachColourIsTheNearestOfThe256) {
  const Screen screen = every_code_and_attribute();
  Renderer renderer(ColourDepth::xterm256);
  VtermEmulator vt(25, 80);
  const std::string bytes = renderer.render(screen, PointerView{}, TerminalSize{25, 80});
  EXPECT_EQ(bytes.find("38;2;"), std::string::npos);
  vt.feed(bytes);
  // xterm's 256 colours: the cube 16-231 on levels 0, 95, 135, 175, 215, 255 and the grey ramp
  // 232-255 from 8 in steps of 10 (libvterm's own palette differs, so the number is checked).
  auto xterm_rgb = [](int index) {
    constexpr int levels[] = {0, 95, 135, 175, 215, 255};
    if (index >= 232) {
      const auto grey = static_cast<std::uint8_t>(8 + 10 * (index - 232));
      return Rgb{grey, grey, grey};
    }
    const int i = index - 16;
    return Rgb{static_cast<std::uint8_t>(levels[i / 36]),
               static_cast<std::uint8_t>(levels[i / 6 % 6]),
               static_cast<std::uint8_t>(levels[i % 6])};
  };
  // Every EGA level (0, 85, 170, 255) has an xterm colour within 10.
  auto near = [&](std::optional<int> index, Rgb model) {
    if (!index || *index < 16)
      return false;
    const Rgb shown = xterm_rgb(*index);
    return std::abs(shown.red - model.red) <= 10 && std::abs(shown.green - model.green) <= 10 &&
           std::abs(shown.blue - model.blue) <= 10;
  };
  for (int row = 1; row <= screen_rows; ++row) {
    for (int column = 1; column <= screen_columns; ++column) {
      const Cell& model = screen.cell(row, column);
      const EmulatedCell shown = vt.cell(row - 1, column - 1);
      SCOPED_TRACE(std::to_string(row) + "," + std::to_string(column));
      EXPECT_TRUE(near(shown.foreground_index, screen.rgb(model.attribute & 0x0F)));
      EXPECT_TRUE(near(shown.background_index, screen.rgb((model.attribute >> 4) & 0x07)));
      EXPECT_EQ(shown.glyph, cp437_glyph(model.character));
      EXPECT_EQ(shown.blink, (model.attribute & blink_bit) != 0);
    }
  }
}

TEST(Renderer, OnlyChangedCellsAreSent) {
  Screen screen = every_code_and_attribute();
  Renderer renderer(ColourDepth::truecolor);
  VtermEmulator vt(25, 80);
  vt.feed(renderer.render(screen, PointerView{}, TerminalSize{25, 80}));
  EXPECT_EQ(renderer.render(screen, PointerView{}, TerminalSize{25, 80}), "");

  // The costliest single change: the far corner, new colours on both layers, blink toggled,
  // with the cursor shown elsewhere so it has to be put back.
  screen.set_cursor_visible(true);
  screen.locate(1, 1);
  vt.feed(renderer.render(screen, PointerView{}, TerminalSize{25, 80}));
  const std::uint8_t before = screen.cell(25, 80).attribute;
  screen.put(25, 80, Cell{0xDB, static_cast<std::uint8_t>(before ^ 0xFF)});
  const std::string bytes = renderer.render(screen, PointerView{}, TerminalSize{25, 80});
  EXPECT_LT(bytes.size(), static_cast<std::size_t>(frame_byte_budget));
  vt.feed(bytes);
  expect_screen(vt, screen);
  EXPECT_EQ(vt.cursor_row(), 0);
  EXPECT_EQ(vt.cursor_column(), 0);
}

TEST(Renderer, PointerIsAnInvertedCellAndLeavesNoTrace) {
  Screen screen = every_code_and_attribute();
  Renderer renderer(ColourDepth::truecolor);
  VtermEmulator vt(25, 80);
  vt.feed(renderer.render(screen, PointerView{true, 5, 7}, TerminalSize{25, 80}));
  expect_cell(vt, 4, 6, screen, 5, 7, true);
  vt.feed(renderer.render(screen, PointerView{true, 25, 80}, TerminalSize{25, 80}));
  expect_cell(vt, 4, 6, screen, 5, 7);
  expect_cell(vt, 24, 79, screen, 25, 80, true);
  vt.feed(renderer.render(screen, PointerView{false, 25, 80}, TerminalSize{25, 80}));
  expect_screen(vt, screen);
}

TEST(Renderer, TextCursorShownWhereTheScreenHasIt) {
  Screen screen;
  Renderer renderer(ColourDepth::truecolor);
  VtermEmulator vt(25, 80);
  vt.feed(renderer.render(screen, PointerView{}, TerminalSize{25, 80}));
  EXPECT_FALSE(vt.cursor_visible());
  screen.set_cursor_visible(true);
  screen.locate(12, 40);
  vt.feed(renderer.render(screen, PointerView{}, TerminalSize{25, 80}));
  EXPECT_TRUE(vt.cursor_visible());
  EXPECT_EQ(vt.cursor_row(), 11);
  EXPECT_EQ(vt.cursor_column(), 39);
  screen.set_cursor_visible(false);
  vt.feed(renderer.render(screen, PointerView{}, TerminalSize{25, 80}));
  EXPECT_FALSE(vt.cursor_visible());
}

TEST(Renderer, LargerTerminalCentresTheScreenInTheBorderColour) {
  Screen screen = every_code_and_attribute();
  Renderer renderer(ColourDepth::truecolor);
  VtermEmulator vt(31, 101);
  vt.feed(renderer.render(screen, PointerView{}, TerminalSize{31, 101}));
  const int top = 3, left = 10;  // (31 - 25) / 2, (101 - 80) / 2
  expect_screen(vt, screen, top, left);
  auto expect_border = [&](Rgb border) {
    for (int row = 0; row < 31; ++row) {
      for (int column = 0; column < 101; ++column) {
        if (row >= top && row < top + 25 && column >= left && column < left + 80)
          continue;
        SCOPED_TRACE(std::to_string(row) + "," + std::to_string(column));
        EXPECT_EQ(rgb_text(vt.cell(row, column).background), rgb_text(border));
      }
    }
  };
  expect_border(Rgb{85, 85, 170});  // colour value 49
  // A new border colour repaints the surround.
  screen.set_border(4);
  vt.feed(renderer.render(screen, PointerView{}, TerminalSize{31, 101}));
  expect_border(Rgb{170, 0, 0});
  expect_screen(vt, screen, top, left);
}

TEST(Renderer, SmallerTerminalShowsWhatFits) {
  Screen screen = every_code_and_attribute();
  Renderer renderer(ColourDepth::truecolor);
  VtermEmulator vt(20, 60);
  screen.set_cursor_visible(true);
  screen.locate(25, 80);  // off the terminal: not shown
  vt.feed(renderer.render(screen, PointerView{true, 22, 70}, TerminalSize{20, 60}));
  expect_screen(vt, screen, 0, 0, 20, 60);
  EXPECT_FALSE(vt.cursor_visible());
}

TEST(Renderer, ResizeRepaintsEverything) {
  Screen screen = every_code_and_attribute();
  Renderer renderer(ColourDepth::truecolor);
  VtermEmulator vt(25, 80);
  vt.feed(renderer.render(screen, PointerView{}, TerminalSize{25, 80}));
  vt.resize(27, 90);
  vt.feed(renderer.render(screen, PointerView{}, TerminalSize{27, 90}));
  expect_screen(vt, screen, 1, 5);
  // Invalidated at the same size (another program wrote over it): everything again.
  vt.feed("\x1b[2J");
  renderer.invalidate();
  vt.feed(renderer.render(screen, PointerView{}, TerminalSize{27, 90}));
  expect_screen(vt, screen, 1, 5);
}
