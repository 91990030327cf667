/*
 * Drives the text screen through its public calls: text goes in by print, print_line and put_text,
 * and comes back by row_text, cell and the cursor row. Each test builds its own Screen, so nothing
 * carries over between them. Rows and columns count from 1 on 80 columns by 25 rows, which fixes
 * where printing wraps and scrolls.
 */
#include <gtest/gtest.h>

#include "platform/errors.hpp"
#include "platform/screen.hpp"

using platform::Rgb;
using platform::Screen;

TEST(Screen, PrintWithoutLineEndInTheLastCellDoesNotScroll) {
  Screen screen;
  screen.put_text(1, 1, "top", 0x07);
  screen.locate(25, 1);
  screen.print(std::string(80, 'x'));
  EXPECT_EQ(screen.row_text(1).substr(0, 3), "top");
  EXPECT_EQ(screen.row_text(25), std::string(80, 'x'));
  EXPECT_EQ(screen.cursor_row(), 25);
}

TEST(Screen, PrintingPastTheLastCellScrolls) {
  Screen screen;
  screen.put_text(1, 1, "top", 0x07);
  screen.put_text(2, 1, "second", 0x07);
  // The "a" fills the last cell and "b" needs a new row, so everything moves up by one: "a" ends
  // at row 24, column 80.
  screen.locate(25, 80);
  screen.print("ab");
  EXPECT_EQ(screen.row_text(1).substr(0, 6), "second");
  EXPECT_EQ(screen.row_text(24).substr(79), "a");
  EXPECT_EQ(screen.row_text(25).substr(0, 1), "b");
}

TEST(Screen, PrintLineMovesToTheNextRowAndScrollsAtTheBottom) {
  Screen screen;
  screen.print_line("one");
  screen.print("two");
  EXPECT_EQ(screen.row_text(1).substr(0, 3), "one");
  EXPECT_EQ(screen.row_text(2).substr(0, 3), "two");
  screen.locate(25, 1);
  screen.print_line("last");
  EXPECT_EQ(screen.row_text(24).substr(0, 4), "last");
  EXPECT_EQ(screen.cursor_row(), 25);
}

TEST(Screen, ClearUsesTheCurrentColoursAndSizeClearsOnlyOnChange) {
  Screen screen;
  screen.set_colour(0, 7);
  screen.clear();
  EXPECT_EQ(screen.cell(12, 40).attribute, 0x70);
  screen.put_text(3, 3, "kept", 0x07);
  screen.screen_mode(0);
  screen.set_size(80, 25);
  EXPECT_EQ(screen.row_text(3).substr(2, 4), "kept");
  EXPECT_THROW(screen.set_size(40, 25), platform::RuntimeError);
}

TEST(Screen, AttributeBytesAndBlink) {
  struct Case {
    int foreground, background;
    std::uint8_t byte;
  };
  // A foreground of 16 or more sets the blink bit: 25 on 7 is 0x80 + 7 * 16 + 9 = 249.
  for (const Case& c :
       {Case{0, 7, 112}, Case{25, 7, 249}, Case{9, 7, 121}, Case{7, 0, 7}, Case{31, 0, 0x8F}}) {
    Screen screen;
    screen.set_colour(c.foreground, c.background);
    EXPECT_EQ(screen.attribute(), c.byte) << c.foreground << " on " << c.background;
  }
}

TEST(Screen, PaletteValuesBecomeTheirRgb) {
  struct Case {
    int value;
    Rgb rgb;
  };
  // Bits 0 to 2 add 170 to blue, green and red, bits 3 to 5 add 85: 20 is 16 + 4, so green 85 and
  // red 170.
  for (const Case& c : {Case{40, {85, 0, 85}}, Case{25, {0, 85, 255}}, Case{49, {85, 85, 170}},
                        Case{8, {0, 0, 85}}, Case{7, {170, 170, 170}}, Case{0, {0, 0, 0}},
                        Case{63, {255, 255, 255}}, Case{20, {170, 85, 0}}}) {
    EXPECT_EQ(platform::ega_to_rgb(static_cast<std::uint8_t>(c.value)), c.rgb) << c.value;
  }
  Screen screen;
  EXPECT_EQ(screen.rgb(6), (Rgb{170, 85, 0})) << "brown by default";
  screen.set_palette(8, 40);
  EXPECT_EQ(screen.rgb(8), (Rgb{85, 0, 85}));
  screen.set_border(49);
  EXPECT_EQ(screen.border_rgb(), (Rgb{85, 85, 170}));
}

TEST(Screen, CodePageGlyphsInRowText) {
  Screen screen;
  // The length is given because a view made from the literal alone would end at the NUL.
  screen.put_text(1, 1, std::string_view("\xB2 \x85\x00\xFF", 5), 0x07);  // ▓, space, à, NUL, 255
  EXPECT_EQ(screen.row_text(1).substr(0, 8), "\u2593 \u00e0  ");
}
