// The renderer's bytes fed to libvterm, an independent terminal emulator: what it shows must be
// the screen model, cell for cell.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/cp437.hpp"
#include "platform/terminal/renderer.hpp"
#include "tests/support/vterm_emulator.hpp"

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

Rgb foreground_of(const Screen& screen, const Cell& cell) {
  return screen.rgb(cell.attribute & 0x0F);
}
Rgb background_of(const Screen& screen, const Cell& cell) {
  return screen.rgb((cell.attribute >> 4) & 0x07);
}

// xterm's 256 colours: the cube 16-231 on levels 0, 95, 135, 175, 215, 255 and the grey ramp
// 232-255 from 8 in steps of 10. (libvterm's own palette for them differs, so tests read the
// number libvterm was given and look it up here.)
Rgb xterm_rgb(int index) {
  constexpr std::uint8_t levels[] = {0, 95, 135, 175, 215, 255};
  if (index >= 232) {
    const auto grey = static_cast<std::uint8_t>(8 + 10 * (index - 232));
    return Rgb{grey, grey, grey};
  }
  const int i = index - 16;
  return Rgb{levels[i / 36], levels[i / 6 % 6], levels[i % 6]};
}

// Every EGA level (0, 85, 170, 255) has an xterm cube or grey level within 10.
bool near_in_xterm_palette(std::optional<int> index, Rgb model) {
  if (!index || *index < 16)
    return false;
  const Rgb shown = xterm_rgb(*index);
  return std::abs(shown.red - model.red) <= 10 && std::abs(shown.green - model.green) <= 10 &&
         std::abs(shown.blue - model.blue) <= 10;
}

// A screen, the renderer and libvterm as the terminal it draws on.
class RendererOnVterm : public ::testing::Test {
 protected:
  // Renders a frame for a terminal of `size` and lets libvterm show it; the bytes it took.
  std::string show(PointerView pointer = {}, TerminalSize size = {25, 80}) {
    if (!vt_)
      vt_ = std::make_unique<VtermEmulator>(size.rows, size.columns);
    else if (size != size_)
      vt_->resize(size.rows, size.columns);
    size_ = size;
    const std::string bytes = renderer.render(screen, pointer, size);
    // As the machine does once a frame is shown: the next frame sees only what is written
    // after this one, so a write that leaves no damage leaves the terminal behind.
    screen.clear_damage();
    vt_->feed(bytes);
    return bytes;
  }
  VtermEmulator& vt() { return *vt_; }

  // The screen cell as the terminal must show it (0 and 255 as blanks); the pointer inverted.
  void expect_cell(int vt_row, int vt_column, int row, int column, bool inverted = false) {
    const Cell& model = screen.cell(row, column);
    const EmulatedCell shown = vt_->cell(vt_row, vt_column);
    Rgb fg = foreground_of(screen, model), bg = background_of(screen, model);
    if (inverted)
      std::swap(fg, bg);
    SCOPED_TRACE("screen cell " + std::to_string(row) + "," + std::to_string(column) + " code " +
                 std::to_string(model.character) + " attribute " + std::to_string(model.attribute));
    EXPECT_EQ(shown.glyph, cp437_glyph(model.character));
    EXPECT_EQ(rgb_text(shown.foreground), rgb_text(fg));
    EXPECT_EQ(rgb_text(shown.background), rgb_text(bg));
    EXPECT_EQ(shown.blink, (model.attribute & blink_bit) != 0);
  }

  // The screen's top-left `rows` x `columns` shown from terminal cell (top, left).
  void expect_screen(int top = 0, int left = 0, int rows = screen_rows,
                     int columns = screen_columns) {
    for (int row = 1; row <= rows; ++row)
      for (int column = 1; column <= columns; ++column)
        expect_cell(top + row - 1, left + column - 1, row, column);
  }

  Screen screen = every_code_and_attribute();
  Renderer renderer{ColourDepth::truecolor};

 private:
  std::unique_ptr<VtermEmulator> vt_;
  TerminalSize size_;
};

}  // namespace

TEST_F(RendererOnVterm, EveryCodeAndAttributeShowsWithItsGlyphAndExactColours) {
  show();
  expect_screen();
  EXPECT_EQ(vt().cell(178 / 80, 178 % 80).glyph, U'\u2593');  // ▓ reaches the terminal as itself
}

TEST_F(RendererOnVterm, WithoutTruecolorEachColourIsTheNearestOfThe256) {
  renderer = Renderer(ColourDepth::xterm256);
  EXPECT_EQ(show().find("38;2;"), std::string::npos);
  for (int row = 1; row <= screen_rows; ++row) {
    for (int column = 1; column <= screen_columns; ++column) {
      const Cell& model = screen.cell(row, column);
      const EmulatedCell shown = vt().cell(row - 1, column - 1);
      SCOPED_TRACE(std::to_string(row) + "," + std::to_string(column));
      EXPECT_TRUE(near_in_xterm_palette(shown.foreground_index, foreground_of(screen, model)));
      EXPECT_TRUE(near_in_xterm_palette(shown.background_index, background_of(screen, model)));
      EXPECT_EQ(shown.glyph, cp437_glyph(model.character));
      EXPECT_EQ(shown.blink, (model.attribute & blink_bit) != 0);
    }
  }
}

TEST_F(RendererOnVterm, OnlyChangedCellsAreSent) {
  show();
  EXPECT_EQ(show(), "");
  // The costliest single change: the far corner, new colours on both layers, blink toggled,
  // with the cursor shown elsewhere so it has to be put back.
  screen.set_cursor_visible(true);
  screen.locate(1, 1);
  show();
  const std::uint8_t before = screen.cell(25, 80).attribute;
  screen.put(25, 80, Cell{0xDB, static_cast<std::uint8_t>(before ^ 0xFF)});
  EXPECT_LT(show().size(), static_cast<std::size_t>(frame_byte_budget));
  expect_screen();
  EXPECT_EQ(vt().cursor_row(), 0);
  EXPECT_EQ(vt().cursor_column(), 0);
}

TEST_F(RendererOnVterm, PointerIsAnInvertedCellAndLeavesNoTrace) {
  show(PointerView{true, 5, 7});
  expect_cell(4, 6, 5, 7, true);
  show(PointerView{true, 25, 80});
  expect_cell(4, 6, 5, 7);
  expect_cell(24, 79, 25, 80, true);
  show(PointerView{false, 25, 80});
  expect_screen();
}

TEST_F(RendererOnVterm, TextCursorShownWhereTheScreenHasIt) {
  show();
  EXPECT_FALSE(vt().cursor_visible());
  screen.set_cursor_visible(true);
  screen.locate(12, 40);
  show();
  EXPECT_TRUE(vt().cursor_visible());
  EXPECT_EQ(vt().cursor_row(), 11);
  EXPECT_EQ(vt().cursor_column(), 39);
  screen.set_cursor_visible(false);
  show();
  EXPECT_FALSE(vt().cursor_visible());
}

TEST_F(RendererOnVterm, LargerTerminalCentresTheScreenInTheBorderColour) {
  const TerminalSize larger{31, 101};
  const int top = 3, left = 10;  // (31 - 25) / 2, (101 - 80) / 2
  auto expect_border = [&](Rgb border) {
    for (int row = 0; row < larger.rows; ++row) {
      for (int column = 0; column < larger.columns; ++column) {
        if (row >= top && row < top + 25 && column >= left && column < left + 80)
          continue;
        SCOPED_TRACE(std::to_string(row) + "," + std::to_string(column));
        EXPECT_EQ(rgb_text(vt().cell(row, column).background), rgb_text(border));
      }
    }
  };
  show({}, larger);
  expect_screen(top, left);
  expect_border(Rgb{85, 85, 170});  // colour value 49
  // A new border colour repaints the surround.
  screen.set_border(4);
  show({}, larger);
  expect_border(Rgb{170, 0, 0});
  expect_screen(top, left);
}

TEST_F(RendererOnVterm, SmallerTerminalShowsWhatFitsAndItsSizeOnItsLastRowTillResized) {
  const auto last_row = [&] {
    std::u32string text;
    for (int column = 0; column < 60; ++column) text += vt().cell(19, column).glyph;
    return text;
  };
  const std::u32string notice = U"Terminal 60 x 20: the screen needs 80 x 25";
  screen.set_cursor_visible(true);
  screen.locate(20, 1);  // under the notice: not shown
  show(PointerView{true, 22, 70}, TerminalSize{20, 60});
  expect_screen(0, 0, 19, 60);
  EXPECT_EQ(last_row(), notice + std::u32string(60 - notice.size(), U' '));
  EXPECT_FALSE(vt().cursor_visible());
  // A change under the notice leaves it standing.
  screen.put_text(20, 1, "changed", 0x1F);
  show(PointerView{true, 22, 70}, TerminalSize{20, 60});
  EXPECT_EQ(last_row().substr(0, notice.size()), notice);
  // Resized to the screen's size: the screen whole, no notice.
  show({}, TerminalSize{25, 80});
  expect_screen();
  EXPECT_TRUE(vt().cursor_visible());
}

TEST_F(RendererOnVterm, ResizeRepaintsEverything) {
  show();
  show({}, TerminalSize{27, 90});
  expect_screen(1, 5);
  // Invalidated at the same size (another program wrote over it): everything again.
  vt().feed("\x1b[2J");
  renderer.invalidate();
  show({}, TerminalSize{27, 90});
  expect_screen(1, 5);
}

// Every way the screen model changes cells, each on a frame of its own after a whole screen:
// the terminal must show the change, cell for cell.
TEST_F(RendererOnVterm, EveryKindOfWriteReachesTheTerminal) {
  struct Case {
    const char* name;
    std::function<void(Screen&)> write;
  };
  const std::vector<Case> cases = {
      {"one cell",
       [](Screen& s) {
         s.put(13, 41, Cell{'X', 0x1E});
       }},
      {"a text across a row and beyond its end",
       [](Screen& s) { s.put_text(2, 60, "from column 60 on, past column 80", 0x4F); }},
      {"printed, wrapping at the last column",
       [](Screen& s) {
         s.locate(7, 75);
         s.set_colour(14, 1);
         s.print("wrapped text");
       }},
      {"printed on the last row: scrolls",
       [](Screen& s) {
         s.locate(25, 1);
         s.print_line("the last line");
       }},
      {"printed past the last column of the last row: scrolls",
       [](Screen& s) {
         s.locate(25, 80);
         s.print("ab");
       }},
      {"cleared in new colours",
       [](Screen& s) {
         s.set_colour(20, 3);  // blinking
         s.clear();
       }},
      {"a palette entry changed", [](Screen& s) { s.set_palette(0, 36); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screen = every_code_and_attribute();
    renderer.invalidate();
    show();
    c.write(screen);
    show();
    expect_screen();
  }
}

// A terminal that is not UTF-8 (or draws ambiguous characters wide) takes single bytes only:
// lines and shades through its line-drawing set, the rest as look-alikes, one cell each.
TEST_F(RendererOnVterm, StandInsKeepEveryGlyphInItsCellAndLinesAsLines) {
  renderer.set_glyph_encoding(GlyphEncoding::stand_ins_ascii);
  const std::string bytes = show();
  EXPECT_EQ(bytes.find_first_of("\x80\xff"), std::string::npos) << "nothing but ASCII";
  const std::vector<std::pair<std::uint8_t, char32_t>> shown_as = {
      {0xC4, U'\u2500'}, {0xCD, U'\u2500'},  // ─ and ═ as ─
      {0xBA, U'\u2502'}, {0xC9, U'\u250C'},  // ║ as │, ╔ as ┌
      {0xB0, U'\u2592'}, {0xB2, U'\u2592'},  // ░ and ▓ as the checkerboard
      {0x82, U'e'},      {0x85, U'a'},       // é, à
      {0xDB, U'#'},      {0x18, U'^'},       // █, ↑
      {'A', U'A'},       {'~', U'~'},
  };
  for (int i = 0; i < screen_rows * screen_columns; ++i) {
    const int row = i / screen_columns + 1, column = i % screen_columns + 1;
    for (const auto& [code, glyph] : shown_as) {
      if (screen.cell(row, column).character == code) {
        EXPECT_EQ(vt().cell(row - 1, column - 1).glyph, glyph) << "code " << int(code);
      }
    }
  }
}

// With 16 colours the DOS colours are the ANSI colours of the same names (red before blue).
TEST_F(RendererOnVterm, WithSixteenColoursEachDosColourIsItsAnsiColour) {
  renderer = Renderer(ColourDepth::ansi16);
  screen = Screen();
  // DOS colour: the ANSI colour of its name.
  const std::vector<std::pair<int, int>> ansi_of = {
      {0, 0}, {1, 4},  {2, 2},   {3, 6},   {4, 1},  {5, 5},   {6, 3},   {7, 7},
      {8, 8}, {9, 12}, {10, 10}, {11, 14}, {12, 9}, {13, 13}, {14, 11}, {15, 15}};
  for (const auto& [dos, ansi] : ansi_of)
    screen.put(1, dos + 1, Cell{'x', static_cast<std::uint8_t>(dos | (dos % 8) << 4)});
  const std::string bytes = show();
  EXPECT_EQ(bytes.find("38;"), std::string::npos) << "no 256 or direct colours";
  for (const auto& [dos, ansi] : ansi_of) {
    SCOPED_TRACE("DOS colour " + std::to_string(dos));
    EXPECT_EQ(vt().cell(0, dos).foreground_index, ansi);
    EXPECT_EQ(vt().cell(0, dos).background_index, ansi % 8);
  }
}

// A terminal that shows no colours: a cell lighter behind than in front (a selection, a dialog,
// the pointer) is reversed, its colours swapped back, so where colours do show nothing changes.
TEST_F(RendererOnVterm, OnAColourlessTerminalLightBackgroundsAreReversedLookingTheSame) {
  renderer.set_colourless();
  show(PointerView{true, 2, 2});
  const auto luminance = [](Rgb c) { return 299 * c.red + 587 * c.green + 114 * c.blue; };
  for (int row = 1; row <= 3; ++row) {
    for (int column = 1; column <= screen_columns; ++column) {
      const Cell& model = screen.cell(row, column);
      Rgb fg = foreground_of(screen, model), bg = background_of(screen, model);
      if (row == 2 && column == 2)
        std::swap(fg, bg);
      EmulatedCell shown = vt().cell(row - 1, column - 1);
      SCOPED_TRACE(std::to_string(row) + "," + std::to_string(column));
      EXPECT_EQ(shown.reverse, luminance(bg) > luminance(fg));
      if (shown.reverse)
        std::swap(shown.foreground, shown.background);
      EXPECT_EQ(rgb_text(shown.foreground), rgb_text(fg));
      EXPECT_EQ(rgb_text(shown.background), rgb_text(bg));
    }
  }
}

// A glyph the terminal draws wider than one cell pushes the rest of its row right: with
// autowrap on it would wrap past the last cell and scroll the screen up a row.
TEST_F(RendererOnVterm, NothingDrawnAtTheLastCellCanScrollTheScreen) {
  show();
  vt().feed("\x1b[25;79H\xef\xbc\xa1\xef\xbc\xa1");  // two fullwidth A's near the corner
  expect_cell(0, 0, 1, 1);
  expect_cell(23, 0, 24, 1);
}

TEST_F(RendererOnVterm, ThePointerMovedOverAChangedCellShowsBoth) {
  show(PointerView{true, 5, 7});
  screen.put(5, 8, Cell{'Y', 0x2A});
  show(PointerView{true, 5, 8});
  expect_cell(4, 6, 5, 7);
  expect_cell(4, 7, 5, 8, true);
  screen.put(5, 8, Cell{'Z', 0x3B});  // written under the pointer, which stays
  show(PointerView{true, 5, 8});
  expect_cell(4, 7, 5, 8, true);
}
