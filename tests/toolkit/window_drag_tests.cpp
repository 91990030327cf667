/*
 * Moves and resizes windows with scripted mouse drags and checks that picture, controls and
 * background follow. SetUp fills the screen with a pattern and copies its cells before any window
 * opens, and that copy is the reference for whatever a window uncovers. A drag is one run of the
 * event loop, which reports the move or resize. Several tests end by closing the window and
 * comparing the whole screen, which fails if the background kept for the window did not follow its
 * changes of place or size.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/toolkit/toolkit.hpp"
#include "tests/support/test_machine.hpp"
#include "tests/support/chooser_layout.hpp"
#include "tests/support/screen_pattern.hpp"

namespace {

using platform::KeyName;
using namespace platform::toolkit;
using toolkit_tests::cells_of;

class WindowDrag : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order matters: the copy must hold the pattern, and must be taken before a test opens a
    // window.
    toolkit_tests::fill_pattern(test.screen());
    before = cells_of(test.screen());
  }
  // Drags from one screen cell to another with the left button held, then runs the loop.
  Event drag(int from_row, int from_column, int to_row, int to_column) {
    test.script().move(from_row, from_column).press().move(to_row, to_column).release();
    return toolkit().run_event_loop(1, false);
  }
  Toolkit& toolkit() { return test.machine().toolkit(); }
  test_support::TestMachine test;
  std::vector<platform::Cell> before;
};

TEST_F(WindowDrag, TheTitleBarMovesTheWindowWithItsControls) {
  toolkit_tests::open_chooser_layout(toolkit());
  // Puts the scroll bar away from its initial state, so that the comparison of the picture also
  // covers a control's state.
  toolkit().set_button_state(2, 5);
  const std::vector<std::string> look = test.rows(4, 22, 10, 71);
  // One row up and four columns left: the interior goes from row 5, column 11 to row 4, column 7,
  // and the frame to rows 3 to 21, columns 6 to 67.
  EXPECT_EQ(drag(4, 40, 3, 36).kind, EventKind::window_moved);
  EXPECT_EQ(toolkit().interior_top_row(), 4);
  EXPECT_EQ(toolkit().interior_left_column(), 7);
  EXPECT_EQ(test.rows(3, 21, 6, 67), look);
  // Outside the frame and shadow at the new place, the screen is as it was before opening.
  const Corners frame{3, 6, 21, 67};
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column) {
      // The shadow is two columns to the right of the frame, starting one row down, and one row
      // below it, starting two columns in.
      const bool shadow = (column >= 68 && column <= 69 && row >= 4 && row <= 22) ||
                          (row == 22 && column >= 8 && column <= 69);
      if (!frame.contains(row, column) && !shadow) {
        ASSERT_EQ(test.screen().cell(row, column), before[(row - 1) * 80 + column - 1])
            << row << "," << column;
      }
    }
  // The controls answer at their new cells: "Valider" at window row 5, column 48.
  test.script().click(8, 54);
  EXPECT_EQ(toolkit().run_event_loop(1, false), (Event{EventKind::button_clicked, 3}));
  test.script().click(9, 51);  // the scroll bar's track, position 1
  EXPECT_EQ(toolkit().run_event_loop(1, false), (Event{EventKind::button_clicked, 2, 1}));
  toolkit().close_window(1);
  EXPECT_EQ(cells_of(test.screen()), before);
}

TEST_F(WindowDrag, TheFrameAndShadowStayOnTheScreen) {
  toolkit_tests::open_chooser_layout(toolkit());
  // The pointer asks for 21 rows and 40 columns, but the window stops after 2 and 7: interior row
  // 23 plus frame and shadow is row 25, and column 77 plus one for the frame and two for the
  // shadow is 80.
  EXPECT_EQ(drag(4, 40, 25, 80).kind, EventKind::window_moved);
  // Frame and shadow end on row 25 and column 80.
  EXPECT_EQ(toolkit().interior(1), (Corners{7, 18, 23, 77}));
  // The title bar is on row 6 after the first drag. At the top left there is no shadow to allow
  // for, so the frame itself may reach row 1 and column 1.
  EXPECT_EQ(drag(6, 50, 1, 1).kind, EventKind::window_moved);
  EXPECT_EQ(toolkit().interior(1), (Corners{2, 2, 18, 61}));
  toolkit().close_window(1);
  EXPECT_EQ(cells_of(test.screen()), before);
}

TEST_F(WindowDrag, AWindowThatIsNotMovableStaysAndAStillDragReportsNothing) {
  ASSERT_TRUE(toolkit().open_window(1, {.interior = {5, 11, 10, 40}, .title = "Fixe"}));
  // The drag on the fixed window is consumed without an event, and the loop goes on to Escape.
  test.script().move(4, 20).press().move(8, 30).release();
  test.script().key(KeyName::escape);
  EXPECT_EQ(toolkit().run_event_loop(0, false).kind, EventKind::escape);
  EXPECT_EQ(toolkit().interior(1), (Corners{5, 11, 10, 40}));

  toolkit_tests::open_chooser_layout(toolkit(), 2);
  // Press and release on the same cell of a movable title bar is not a move, so Enter is the first
  // event.
  test.script().move(4, 40).press().release().key(KeyName::enter);
  EXPECT_EQ(toolkit().run_event_loop(0, false).kind, EventKind::enter);
}

TEST_F(WindowDrag, TheBottomRightCornerResizesAResizableWindow) {
  ASSERT_TRUE(toolkit().open_window(1, {.interior = {5, 11, 8, 30},
                                        .resizable = true,
                                        .border = BorderStyle::single_shadowed,
                                        .title = "Taille"}));
  toolkit().print_line(LineStyle::left, "0123456789ABCDEFGHIJ");
  toolkit().print_line(LineStyle::left, "second line");
  // The corner follows the pointer: a frame corner at row 7, column 25 gives an interior ending at
  // row 6, column 24, which is 14 columns wide and cuts the first line after D.
  EXPECT_EQ(drag(9, 31, 7, 25).kind, EventKind::window_resized);
  EXPECT_EQ(toolkit().interior(1), (Corners{5, 11, 6, 24}));
  const std::vector<std::string> expected = {
      "┌─── Taille ───┐",
      "│0123456789ABCD│",
      "│second line   │",
      "└──────────────┘",
  };
  EXPECT_EQ(test.rows(4, 7, 10, 25), expected);
  // Row 8, column 12 was interior before and is now the first cell of the shadow's bottom row. It
  // must show the pattern's character from below, darkened, and not the window's old blank.
  EXPECT_EQ(test.screen().cell(8, 12), (platform::Cell{before[7 * 80 + 11].character, 0x08}));
  // E to J do not come back on growing: what shrinking cut off is gone.
  EXPECT_EQ(drag(7, 25, 10, 35).kind, EventKind::window_resized);
  // Growing keeps what the interior held and blanks the new cells.
  EXPECT_EQ(test.rows(4, 10, 10, 35), (std::vector<std::string>{
                                          "┌──────── Taille ────────┐",
                                          "│0123456789ABCD          │",
                                          "│second line             │",
                                          "│                        │",
                                          "│                        │",
                                          "│                        │",
                                          "└────────────────────────┘",
                                      }));
  toolkit().close_window(1);
  EXPECT_EQ(cells_of(test.screen()), before);
}

}  // namespace
