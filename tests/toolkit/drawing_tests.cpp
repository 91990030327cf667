/*
 * Draws lines, boxes and separators in a window, scrolls and clears screen rectangles, and
 * compares the cells with hand-drawn pictures. The fixture opens window 1 before its tests, and
 * the drawing calls name no handle: they go to the current window. Results are read back from the
 * screen, as rows of text for shapes and as single cells for colours. Lines, boxes and separators
 * are placed from the window's interior, while scroll_clear takes screen coordinates and needs no
 * open window.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/toolkit/toolkit.hpp"
#include "tests/support/test_machine.hpp"
#include "tests/support/screen_pattern.hpp"

namespace {

using namespace platform::toolkit;

class Drawing : public ::testing::Test {
 protected:
  // Interior rows 3 to 6, columns 3 to 12 (10 wide).
  void SetUp() override {
    ASSERT_TRUE(toolkit().open_window(1, {.interior = {3, 3, 6, 12},
                                          .text = {15, 1},
                                          .frame = {0, 7},
                                          .border = BorderStyle::double_line}));
  }
  // One cell more than the interior on every side, so a text or box that overruns shows up as a
  // damaged frame.
  std::vector<std::string> window_rows() const { return test.rows(2, 7, 2, 13); }
  Toolkit& toolkit() { return test.machine().toolkit(); }
  test_support::TestMachine test;
};

// Five lines go into four interior rows. A print moves down one row whatever its style, so the
// fifth finds no row left and must spare the bottom frame.
TEST_F(Drawing, PrintLinesInEachStyleMoveDownAndAreCut) {
  toolkit().print_line(LineStyle::centred, "abc");   // 3 + 5 - 1 = column 7
  toolkit().print_line(LineStyle::centred, "abcd");  // 3 + 5 - 2 = column 6
  toolkit().print_line(LineStyle::right, "xyz");
  toolkit().print_line(LineStyle::left, "0123456789ABC");       // cut to the width
  toolkit().print_line(LineStyle::left, "below the interior");  // not shown
  const std::vector<std::string> expected = {
      "╔══════════╗", "║    abc   ║", "║   abcd   ║",
      "║       xyz║", "║0123456789║", "╚══════════╝",
  };
  EXPECT_EQ(window_rows(), expected);
  EXPECT_EQ(test.screen().cell(3, 7).attribute, 0x1F);  // text colours 15 on 1
  EXPECT_EQ(test.screen().cell(3, 3).attribute, 0x70);  // untouched: the frame colours
}

TEST_F(Drawing, CentredLinesOfEveryLengthStayInside) {
  // A centred line of length L starts at left + width \ 2 - L \ 2, whatever its parity.
  for (int length = 0; length <= 12; ++length) {
    test_support::TestMachine fresh;
    Toolkit& tk = fresh.machine().toolkit();
    ASSERT_TRUE(tk.open_window(1, {.interior = {3, 3, 3, 11}}));  // 9 wide
    tk.print_line(LineStyle::centred, std::string(static_cast<std::size_t>(length), '#'));
    const int shown = std::min(length, 9);
    // The text is cut before it is centred. Length 4 gets 4 - 2 = 2 blanks; length 12 is shown as
    // 9 and gets 4 - 4 = 0, where the uncut length would start at -2, left of the interior.
    const std::string expected = std::string(static_cast<std::size_t>(4 - shown / 2), ' ') +
                                 std::string(static_cast<std::size_t>(shown), '#');
    EXPECT_EQ(fresh.rows(3, 3, 3, 11)[0], expected + std::string(9 - expected.size(), ' '))
        << length;
    EXPECT_EQ(fresh.rows(3, 3, 12, 12)[0], "│") << length;
  }
}

TEST_F(Drawing, BoxesAndSeparatorsAtWindowPositions) {
  toolkit().draw_box({1, 2, 3, 9});
  // The separator reaches into the frame: its ends turn the side borders of screen row 6 into ╟
  // and ╢.
  toolkit().draw_separator(4);
  // Window row 3, column 8 is screen row 5, column 10. Drawn last, the box also replaces the
  // separator's cell in column 10.
  toolkit().draw_box({3, 8, 6, 14}, BoxStyle::double_line);  // runs past the interior: cut
  const std::vector<std::string> expected = {
      "╔══════════╗", "║ ┌──────┐ ║", "║ │      │ ║",
      "║ └─────╔══║", "╟───────║──╢", "╚══════════╝",
  };
  EXPECT_EQ(window_rows(), expected);
  EXPECT_EQ(test.screen().cell(4, 4).attribute, 0x1F);  // boxes in the text colours
  EXPECT_EQ(test.screen().cell(6, 5).attribute, 0x70);  // separators in the frame colours
}

TEST(ScrollClear, ScrollsOrClearsARectangleWithBlanksOnTheColour) {
  struct Case {
    const char* what;
    int lines;
    std::vector<std::string> rows;  // rows 2 to 5, columns 2 to 5
  };
  const std::vector<Case> cases = {
      {"clear with 0", 0, {"    ", "    ", "    ", "    "}},
      {"clear with the height", 4, {"    ", "    ", "    ", "    "}},
      {"clear with more", 9, {"    ", "    ", "    ", "    "}},
      {"up one", 1, {"bbbb", "cccc", "dddd", "    "}},
      {"up three", 3, {"dddd", "    ", "    ", "    "}},
      {"down one", -1, {"    ", "aaaa", "bbbb", "cccc"}},
  };
  for (const Case& c : cases) {
    test_support::TestMachine test;
    // Row 1 holds backquotes, row 2 a, and so on to e in row 6, one cell beyond the rectangle on
    // every side.
    for (int row = 1; row <= 6; ++row)
      test.screen().put_text(row, 1, std::string(6, static_cast<char>('`' + row - 1)), 0x1E);
    test.machine().toolkit().scroll_clear({2, 2, 5, 5}, c.lines, 7);
    EXPECT_EQ(test.rows(2, 5, 2, 5), c.rows) << c.what;
    // Outside the rectangle nothing moves; new blanks are 0 on 7.
    EXPECT_EQ(test.rows(1, 6, 1, 1), (std::vector<std::string>{"`", "a", "b", "c", "d", "e"}))
        << c.what;
    EXPECT_EQ(test.rows(6, 6, 2, 5)[0], "eeee") << c.what;
    // Row 5 ends up blank in the new colour except when scrolling down, which brings cccc there
    // with its own 0x1E: attributes move with their characters.
    EXPECT_EQ(test.screen().cell(5, 2).attribute, c.lines == -1 ? 0x1E : 0x70) << c.what;
  }
}

TEST(ScrollClear, ARectangleReachingOffTheScreenIsCut) {
  test_support::TestMachine test;
  toolkit_tests::fill_pattern(test.screen());
  // Rows 24 and 25 and columns 79 and 80 are the part on the screen. Column 78 must keep its
  // letter, in row 24 (168 + 78) % 26 = 12, an M.
  test.machine().toolkit().scroll_clear({24, 79, 30, 90}, 0, 7);
  EXPECT_EQ(test.rows(24, 25, 78, 80),
            (std::vector<std::string>{
                std::string(1, static_cast<char>('A' + (24 * 7 + 78) % 26)) + "  ",
                std::string(1, static_cast<char>('A' + (25 * 7 + 78) % 26)) + "  ",
            }));
}

TEST(DrawingWithoutAWindow, DoesNothing) {
  test_support::TestMachine test;
  toolkit_tests::fill_pattern(test.screen());
  const auto before = toolkit_tests::cells_of(test.screen());
  Toolkit& tk = test.machine().toolkit();
  tk.print_line(LineStyle::centred, "text");
  tk.draw_box({1, 1, 5, 5});
  tk.draw_separator(1);
  EXPECT_EQ(toolkit_tests::cells_of(test.screen()), before);
}

}  // namespace
