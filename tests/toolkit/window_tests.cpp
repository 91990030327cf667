/*
 * Opens, stacks and closes windows and checks their frames, titles, shadows, the handle
 * bookkeeping and the restoring of the screen beneath. Opening draws the window over what is there
 * and makes it the current one; closing has to bring back whatever it covered, even when other
 * windows lie on top. The tests on covered cells first fill the screen with a pattern and copy it,
 * then compare cell by cell. Handles run from 1 to 10, with 0 standing for none, and an open that
 * is refused must change neither the screen nor the tables.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/toolkit/toolkit.hpp"
#include "tests/support/test_machine.hpp"
#include "tests/support/screen_pattern.hpp"

namespace {

using namespace platform::toolkit;
using toolkit_tests::cells_of;

// The file chooser's window.
const WindowSpec chooser{.interior = {5, 11, 21, 70},
                         .movable = true,
                         .closable = true,
                         .modal = true,
                         .border = BorderStyle::single_shadowed,
                         .title = "Fichier"};

// Names just the interior and the border, so the window is neither movable nor closable and has no
// title; the remaining fields keep their defaults.
WindowSpec plain(Corners interior, BorderStyle border = BorderStyle::single_line) {
  return {.interior = interior, .border = border};
}

class Windows : public ::testing::Test {
 protected:
  Toolkit& toolkit() { return test.machine().toolkit(); }
  test_support::TestMachine test;
};

TEST_F(Windows, StyleOneHasACloseBoxATitleAndAShadow) {
  ASSERT_TRUE(toolkit().open_window(1, {.interior = {3, 3, 4, 16},
                                        .closable = true,
                                        .border = BorderStyle::single_shadowed,
                                        .title = "Titre"}));
  const std::vector<std::string> expected = {
      "┌[■]─ Titre ───┐  ", "│              │  ", "│              │  ",
      "└──────────────┘  ", "                  ",
  };
  // Rows 2 to 5 are the frame and interior. The two extra columns and the extra row take in the
  // shadow, which looks blank here because the screen under it is blank.
  EXPECT_EQ(test.rows(2, 6, 2, 19), expected);
  const platform::Screen& screen = test.screen();
  EXPECT_EQ(screen.cell(2, 2).attribute, 0x70);  // the frame in 0 on 7
  // The high digit is the background and the low one the foreground: 0x7F is 15 on the frame's 7,
  // and just the ■ is checked, at column 4 between its brackets.
  EXPECT_EQ(screen.cell(2, 4).attribute, 0x7F);  // ■ in the highlight colour
  EXPECT_EQ(screen.cell(2, 8).attribute, 0x7F);  // the title in the highlight colour
  EXPECT_EQ(screen.cell(3, 3).attribute, 0x70);  // the interior in the frame colours
}

TEST_F(Windows, TheShadowDarkensWhatLiesUnderItOneRowDownAndTwoColumnsRight) {
  toolkit_tests::fill_pattern(test.screen());
  const auto before = cells_of(test.screen());
  ASSERT_TRUE(toolkit().open_window(1, plain({3, 3, 4, 16}, BorderStyle::double_shadowed)));
  // Frame rows 2 to 5, columns 2 to 17.
  for (int row = 1; row <= 7; ++row)
    for (int column = 1; column <= 20; ++column) {
      const bool frame = row >= 2 && row <= 5 && column >= 2 && column <= 17;
      // For the frame at rows 2 to 5, columns 2 to 17, that is columns 18 and 19 on rows 3 to 6,
      // and row 6 from column 4. Row 2 and columns 2 and 3 of row 6 stay free.
      const bool shadow = !frame && ((row >= 3 && row <= 6 && column >= 18 && column <= 19) ||
                                     (row == 6 && column >= 4 && column <= 19));
      const platform::Cell was = before[(row - 1) * 80 + column - 1];
      const platform::Cell now = test.screen().cell(row, column);
      if (shadow) {
        // A shadow cell keeps its character and takes the attribute 0x08, whatever colours it had.
        EXPECT_EQ(now, (platform::Cell{was.character, 0x08})) << row << "," << column;
      } else if (!frame) {
        EXPECT_EQ(now, was) << row << "," << column;
      }
    }
}

TEST_F(Windows, StyleFourIsASingleFrameWithItsTitleCentredAndNoShadow) {
  // The Republican calendar's year list, and a printed line in line style 4.
  ASSERT_TRUE(toolkit().open_window(1, {.interior = {4, 3, 19, 14},
                                        .text = {0, 7},
                                        .frame = {0, 7},
                                        .border = BorderStyle::single_line,
                                        .title = "ANS"}));
  toolkit().print_line(LineStyle::centred, "");
  toolkit().print_line(LineStyle::centred, "AN I");
  toolkit().print_line(LineStyle::centred, "AN XIV");
  const std::vector<std::string> expected = {
      "┌─── ANS ────┐ ", "│            │ ", "│    AN I    │ ", "│   AN XIV   │ ", "│            │ ",
  };
  EXPECT_EQ(test.rows(3, 7, 2, 16), expected);
  EXPECT_EQ(test.rows(20, 21, 2, 16),
            (std::vector<std::string>{"└────────────┘ ", "               "}));
  // Row 21, column 4 is where a shadow's bottom row would begin. It still has 0x07 and not 0x08.
  EXPECT_EQ(test.screen().cell(21, 4).attribute, 0x07);
}

TEST_F(Windows, OpenThenCloseRestoresEveryCell) {
  struct Case {
    const char* what;
    std::vector<WindowSpec> windows;
    std::vector<int> closing_order;  // handles 1, 2, ... in the order of `windows`
  };
  // Closing from the top down is the plain case. The other orders remove a window while later ones
  // still cover it, so the upper windows must not put its picture back when they close in turn. In
  // the case with two shadows, column 30 on rows 5 to 11 belongs to the bottom window and lies
  // under both of them.
  const std::vector<Case> cases = {
      {"one shadowed window", {chooser}, {1}},
      {"overlapping windows closed in order",
       {chooser, plain({8, 20, 14, 60}, BorderStyle::double_shadowed), plain({2, 2, 12, 30})},
       {3, 2, 1}},
      {"the lower window closed first",
       {chooser, plain({8, 20, 14, 60}, BorderStyle::double_shadowed)},
       {1, 2}},
      {"a middle window closed first",
       {plain({3, 3, 10, 30}, BorderStyle::single_shadowed),
        plain({6, 10, 15, 40}, BorderStyle::double_shadowed),
        plain({9, 20, 20, 60}, BorderStyle::single_shadowed)},
       {2, 3, 1}},
      {"the bottom window under two shadows closed first",
       {plain({3, 3, 10, 30}), plain({4, 4, 11, 28}, BorderStyle::single_shadowed),
        plain({5, 6, 12, 27}, BorderStyle::single_shadowed)},
       {1, 2, 3}},
      {"a window reaching the screen's edges", {plain({2, 2, 24, 79})}, {1}},
  };
  for (const Case& c : cases) {
    // A fresh machine for each case, so a window left open by a failure cannot spoil the next.
    test_support::TestMachine fresh;
    Toolkit& tk = fresh.machine().toolkit();
    toolkit_tests::fill_pattern(fresh.screen());
    const auto before = cells_of(fresh.screen());
    for (std::size_t i = 0; i < c.windows.size(); ++i) {
      ASSERT_TRUE(tk.open_window(static_cast<int>(i) + 1, c.windows[i])) << c.what;
      // The text goes to the window just opened, so the windows differ in content and not just in
      // frame.
      tk.print_line(LineStyle::left, "some text " + std::to_string(i));
    }
    for (int handle : c.closing_order) tk.close_window(handle);
    EXPECT_EQ(cells_of(fresh.screen()), before) << c.what;
    EXPECT_EQ(tk.windows_open(), 0) << c.what;
  }
}

TEST_F(Windows, ClosingALowerWindowLeavesTheUpperOneAsItWas) {
  toolkit_tests::fill_pattern(test.screen());
  const auto before = cells_of(test.screen());
  ASSERT_TRUE(toolkit().open_window(1, plain({3, 3, 12, 40}, BorderStyle::single_shadowed)));
  ASSERT_TRUE(toolkit().open_window(2, plain({8, 20, 18, 60}, BorderStyle::double_shadowed)));
  toolkit().print_line(LineStyle::left, "upper");
  // Rows 7 to 20 and columns 19 to 63 are the upper window's frame, 7 to 19 by 19 to 61, with its
  // shadow.
  const std::vector<std::string> upper = test.rows(7, 20, 19, 63);
  toolkit().close_window(1);
  EXPECT_EQ(test.rows(7, 20, 19, 63), upper);
  EXPECT_EQ(toolkit().current_window(), 2);
  // Where only the lower window was, the screen shows what was there before.
  EXPECT_EQ(test.screen().cell(4, 4), before[3 * 80 + 3]);
  EXPECT_EQ(test.screen().cell(13, 10), before[12 * 80 + 9]);
}

TEST_F(Windows, HandlesAndTheWindowStack) {
  EXPECT_EQ(toolkit().free_window_handle(), 1);
  EXPECT_EQ(toolkit().windows_open(), 0);
  EXPECT_EQ(toolkit().current_window(), 0);
  EXPECT_EQ(toolkit().interior_width(), 0);
  // The windows step down and to the right and grow wider. The tenth has the interior rows 12 to
  // 20 and columns 12 to 50, hence the height 9 and the width 39 expected below.
  for (int handle = 1; handle <= 10; ++handle)
    ASSERT_TRUE(toolkit().open_window(
        handle, plain({2 + handle, 2 + handle, 10 + handle, 20 + 3 * handle})));
  // With ten windows open there is no handle left, and the answer is 0, which open_window refuses.
  EXPECT_EQ(toolkit().free_window_handle(), 0);
  EXPECT_EQ(toolkit().windows_open(), 10);
  EXPECT_EQ(toolkit().current_window(), 10);
  EXPECT_EQ(toolkit().interior_top_row(), 12);
  EXPECT_EQ(toolkit().interior_left_column(), 12);
  EXPECT_EQ(toolkit().interior_width(), 39);
  EXPECT_EQ(toolkit().interior_height(), 9);

  toolkit().close_window(3);
  toolkit().close_window(7);
  // Both 3 and 7 are free, and the lower one is given. Closing windows further down leaves 10 as
  // the current window.
  EXPECT_EQ(toolkit().free_window_handle(), 3);
  EXPECT_EQ(toolkit().windows_open(), 8);
  // A closed handle has empty corners, while the windows still open keep their place and their
  // handle: 4 is still 2 + 4, 2 + 4, 10 + 4, 20 + 12.
  EXPECT_EQ(toolkit().interior(7), Corners{});
  EXPECT_EQ(toolkit().interior(4), (Corners{6, 6, 14, 32}));
  toolkit().close_window(10);
  // The next window down that is still open becomes the current one.
  EXPECT_EQ(toolkit().current_window(), 9);
  toolkit().close_window(10);  // no longer open: nothing happens
  EXPECT_EQ(toolkit().windows_open(), 7);

  // Eight, less the tenth, leaves seven windows open; resetting the tables forgets them without
  // closing them one by one.
  toolkit().initialise_tables();
  EXPECT_EQ(toolkit().windows_open(), 0);
  EXPECT_EQ(toolkit().free_window_handle(), 1);
}

TEST_F(Windows, RefusesBadHandlesAndFramesOffTheScreen) {
  struct Case {
    const char* why;
    int handle;
    WindowSpec spec;
  };
  ASSERT_TRUE(toolkit().open_window(2, plain({3, 3, 4, 4})));
  // The interior is what is given, but frame and shadow must fit too. An interior ending on row 24
  // has its frame on row 25, which is allowed, and its shadow on row 26, which is not; one ending
  // on column 78 has its shadow on columns 80 and 81.
  const std::vector<Case> cases = {
      {"handle 0", 0, plain({5, 5, 6, 6})},
      {"handle 11", 11, plain({5, 5, 6, 6})},
      {"handle already open", 2, plain({5, 5, 6, 6})},
      {"frame on row 0", 1, plain({1, 5, 6, 6})},
      {"frame on column 0", 1, plain({5, 1, 6, 6})},
      {"frame on row 26", 1, plain({20, 5, 25, 6})},
      {"frame on column 81", 1, plain({5, 70, 6, 80})},
      {"shadow on row 26", 1, plain({20, 5, 24, 6}, BorderStyle::single_shadowed)},
      {"shadow on column 81", 1, plain({5, 70, 6, 78}, BorderStyle::double_shadowed)},
      {"rows reversed", 1, plain({6, 5, 5, 6})},
      {"columns reversed", 1, plain({5, 6, 6, 5})},
  };
  toolkit_tests::fill_pattern(test.screen());
  const auto before = cells_of(test.screen());
  for (const Case& c : cases) EXPECT_FALSE(toolkit().open_window(c.handle, c.spec)) << c.why;
  // A refusal comes before anything is drawn, and window 2 still counts as the one open window.
  EXPECT_EQ(cells_of(test.screen()), before);
  EXPECT_EQ(toolkit().windows_open(), 1);
  // The largest windows that fit: the plain frame fills rows 1 to 25 and columns 1 to 80, and the
  // shadowed one gives up a row and two columns, with its frame ending at row 24, column 78.
  EXPECT_TRUE(toolkit().open_window(1, plain({2, 2, 24, 79})));
  EXPECT_TRUE(toolkit().open_window(3, plain({2, 2, 23, 77}, BorderStyle::single_shadowed)));
}

}  // namespace
