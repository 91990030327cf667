#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/toolkit/toolkit.hpp"
#include "tests/support/test_machine.hpp"
#include "tool_library/file_chooser/layout.hpp"
#include "tool_library/file_chooser/list.hpp"

using namespace tool_library;
using platform::toolkit::ButtonKind;
using platform::toolkit::EventKind;

namespace {

// An entry line of a 10-byte file: the name in columns 1 to 12, then 28 columns.
std::string file_line(const std::string& name) {
  std::string line = name;
  line.resize(12, ' ');
  return line + "       10  12/03/99 10:22 .A";
}

// Files F001, F002, ... as the list would hold them.
ListContents numbered(int count) {
  ListContents contents;
  for (int i = 1; i <= count; ++i) {
    const std::string digits = std::to_string(1000 + i);
    contents.entries.push_back(file_line("F" + digits.substr(1)));
  }
  contents.first_directory_index = static_cast<std::int16_t>(count + 1);
  return contents;
}

// The chooser's window, the list's box, its area button and its scroll bar.
int open_list_window(platform::Machine& machine) {
  auto& toolkit = machine.toolkit();
  toolkit.open_window(1, {.interior = chooser_layout::window_interior,
                          .movable = true,
                          .closable = true,
                          .modal = true,
                          .border = platform::toolkit::BorderStyle::single_shadowed,
                          .title = "Fichier"});
  toolkit.draw_box(chooser_layout::list_box);
  toolkit.open_button(list_button, 0, "", chooser_layout::list_area, ButtonKind::area);
  toolkit.open_button(scroll_bar_button, 0, "", chooser_layout::scroll_bar_place,
                      ButtonKind::vertical_scroll_bar);
  return toolkit.track_length(scroll_bar_button);
}

class ListTest : public ::testing::Test {
 protected:
  // Loads `count` numbered files and paints them with the focus on the list.
  void show(int count) { list.show(test.machine(), numbered(count), list_button); }
  void paint() { list.repaint(test.machine(), list_button); }
  // The list's box on the screen: rows 8 to 21, columns 12 to 55.
  std::vector<std::string> box() const { return test.rows(8, 21, 12, 55); }
  // The attribute of a window cell.
  std::uint8_t attribute(int row, int column) {
    return test.screen().cell(row + 4, column + 10).attribute;
  }
  int scroll_bar_state() { return test.machine().toolkit().button_state(scroll_bar_button); }

  test_support::TestMachine test;
  FileChooserOptions options;
  FileChooserList list{options, open_list_window(test.machine())};
};

constexpr std::uint8_t selected = 0x07, normal = 0x70;

}  // namespace

TEST_F(ListTest, TheShortViewRunsDownThreeColumnsWithTheSelectionReversed) {
  show(40);
  const std::vector<std::string> expected = {
      "┌──────────────────────────────────────────┐",
      "│ F001          F013          F025         ▲",
      "│ F002          F014          F026         ■",
      "│ F003          F015          F027         ░",
      "│ F004          F016          F028         ░",
      "│ F005          F017          F029         ░",
      "│ F006          F018          F030         ░",
      "│ F007          F019          F031         ░",
      "│ F008          F020          F032         ░",
      "│ F009          F021          F033         ░",
      "│ F010          F022          F034         ░",
      "│ F011          F023          F035         ░",
      "│ F012          F024          F036         ▼",
      "└──────────────────────────────────────────┘",
  };
  EXPECT_EQ(box(), expected);
  for (int column = 3; column <= 16; ++column) EXPECT_EQ(attribute(5, column), selected);
  EXPECT_EQ(attribute(5, 17), normal);
  EXPECT_EQ(attribute(6, 3), normal);
}

TEST_F(ListTest, StepsInTheShortViewMoveThroughTheColumnsAndScrollInTheThird) {
  show(40);
  list.steps_down(11);  // F012, the last row of column 1
  list.one_step_down();
  EXPECT_EQ(list.selection(), 13);
  EXPECT_EQ(list.selection_column(), 2);
  EXPECT_EQ(list.selection_row(), 5);
  list.one_step_up();
  EXPECT_EQ(list.selection_column(), 1);
  EXPECT_EQ(list.selection_row(), 16);

  list.steps_down(24);  // F036: column 3, row 16
  ASSERT_EQ(list.selection(), 36);
  ASSERT_EQ(list.selection_column(), 3);
  list.one_step_down();  // the grid scrolls by one entry
  EXPECT_EQ(list.selection(), 37);
  EXPECT_EQ(list.top_entry(), 2);
  EXPECT_EQ(list.selection_row(), 16);
  paint();
  EXPECT_EQ(test.rows(9, 9, 12, 55)[0], "│ F002          F014          F026         ▲");
  EXPECT_EQ(test.rows(20, 20, 12, 55)[0], "│ F013          F025          F037         ▼");

  list.steps_down(3);  // to F040, the grid's last scroll: F005 heads column 1
  EXPECT_EQ(list.top_entry(), 5);
  list.one_step_down();  // nothing below the last entry
  EXPECT_EQ(list.selection(), 40);
  EXPECT_EQ(list.top_entry(), 5);

  list.steps_up(35);  // F005, the first cell
  EXPECT_EQ(list.top_entry(), 5);
  EXPECT_EQ(list.selection_row(), 5);
  list.one_step_up();  // scrolls back by one, staying on row 5 of column 1
  EXPECT_EQ(list.selection(), 4);
  EXPECT_EQ(list.top_entry(), 4);
  EXPECT_EQ(list.selection_row(), 5);
  EXPECT_EQ(list.selection_column(), 1);
}

TEST_F(ListTest, HomeFromTheLastOfThreeHundredEntriesEndsOnTheFirstCell) {
  show(300);
  list.key_move(EventKind::end);
  EXPECT_EQ(list.selection(), 300);
  EXPECT_EQ(list.top_entry(), 265);
  list.key_move(EventKind::home);
  EXPECT_EQ(list.selection(), 1);
  EXPECT_EQ(list.top_entry(), 1);
  EXPECT_EQ(list.selection_row(), 5);
  EXPECT_EQ(list.selection_column(), 1);
}

TEST_F(ListTest, KeyMoves) {
  struct Case {
    EventKind key;
    int from, to;
  };
  const std::vector<Case> cases = {
      {EventKind::down, 5, 6},       {EventKind::up, 5, 4},      {EventKind::up, 1, 1},
      {EventKind::page_down, 5, 17}, {EventKind::right, 5, 17},  {EventKind::page_up, 20, 8},
      {EventKind::left, 20, 8},      {EventKind::page_up, 5, 1}, {EventKind::page_down, 25, 30},
      {EventKind::end, 1, 30},       {EventKind::home, 30, 1},   {EventKind::space, 5, 5},
      {EventKind::down, 30, 30},
  };
  for (const auto& c : cases) {
    show(30);
    list.steps_down(c.from - 1);
    list.key_move(c.key);
    EXPECT_EQ(list.selection(), c.to) << static_cast<int>(c.key) << " from " << c.from;
  }
}

TEST_F(ListTest, TheLongViewShowsWholeLinesAndScrollsAtTheTopAndBottomRows) {
  options.long_view = true;
  show(20);
  list.steps_down(14);  // the selection stays on row 16 from entry 12 on
  EXPECT_EQ(list.selection(), 15);
  EXPECT_EQ(list.selection_row(), 16);
  list.steps_up(11);  // back to row 5: F004
  EXPECT_EQ(list.selection_row(), 5);
  list.one_step_up();  // the rows scroll down by one entry
  EXPECT_EQ(list.selection(), 3);
  EXPECT_EQ(list.selection_row(), 5);
  paint();
  const std::vector<std::string> expected = {
      "┌──────────────────────────────────────────┐",
      "│ F003               10  12/03/99 10:22 .A ▲",
      "│ F004               10  12/03/99 10:22 .A ░",
      "│ F005               10  12/03/99 10:22 .A ■",
      "│ F006               10  12/03/99 10:22 .A ░",
  };
  EXPECT_EQ(test.rows(8, 12, 12, 55), expected);
  EXPECT_EQ(test.rows(20, 20, 12, 55)[0], "│ F014               10  12/03/99 10:22 .A ▼");
  for (int column = 3; column <= 44; ++column) EXPECT_EQ(attribute(5, column), selected);
  EXPECT_EQ(attribute(6, 3), normal);
}

TEST_F(ListTest, AFewEntriesUseOnlyTheFirstColumnAndBlankTheRest) {
  show(5);
  EXPECT_EQ(list.last_row(), 9);
  const std::vector<std::string> expected = {
      "│ F001                                     ▲",
      "│ F002                                     ■",
      "│ F003                                     ░",
      "│ F004                                     ░",
      "│ F005                                     ░",
      "│                                          ░",
  };
  EXPECT_EQ(test.rows(9, 14, 12, 55), expected);
  // A click in column 2 counts 12 entries a column: it runs to the last entry.
  EXPECT_FALSE(list.click(test.machine(), 2, 16));
  EXPECT_EQ(list.selection(), 5);
}

TEST_F(ListTest, ClicksMoveTheSelectionByTheDistanceToTheClickedCell) {
  show(40);
  list.click(test.machine(), 4, 20);  // column 2, row 3: F015
  EXPECT_EQ(list.selection(), 15);
  list.click(test.machine(), 13, 42);  // column 3, row 12: F036
  EXPECT_EQ(list.selection(), 36);
  list.click(test.machine(), 2, 1);  // column 1, row 1
  EXPECT_EQ(list.selection(), 1);
  // The box's borders: one step.
  list.click(test.machine(), 14, 30);
  EXPECT_EQ(list.selection(), 2);
  list.click(test.machine(), 1, 30);
  EXPECT_EQ(list.selection(), 1);
}

TEST_F(ListTest, ClicksInTheLongViewCountRowsOnly) {
  options.long_view = true;
  show(20);
  list.click(test.machine(), 8, 40);  // row 7 of the list, whatever the column
  EXPECT_EQ(list.selection(), 7);
  EXPECT_EQ(list.selection_row(), 11);
  list.click(test.machine(), 3, 2);
  EXPECT_EQ(list.selection(), 2);
}

TEST_F(ListTest, ADoubleClickIsASecondClickOnTheSelectionWithinAThirdOfASecond) {
  struct Case {
    const char* what;
    double first_click;  // seconds since midnight
    double later;        // seconds until the second click
    bool double_click;
  };
  const std::vector<Case> cases = {
      {"quick", 36000, 0.2, true},
      {"just under", 36000, 0.32, true},
      {"just over", 36000, 0.34, false},
      {"slow", 36000, 2, false},
      {"across midnight the timer starts again", 86399.9, 0.2, false},
      {"just after midnight", 0.05, 0.2, true},
  };
  for (const auto& c : cases) {
    show(40);
    auto& clock = test.clock();
    clock.set({1999, 11, 5}, c.first_click);
    EXPECT_FALSE(list.click(test.machine(), 3, 2)) << c.what;  // selects F002
    clock.advance(c.later);
    EXPECT_EQ(list.click(test.machine(), 3, 2), c.double_click) << c.what;
    EXPECT_EQ(list.selection(), 2) << c.what;
  }
}

TEST_F(ListTest, AFirstClickOnTheSelectionIsNeverADoubleClick) {
  show(40);
  test.clock().set({1999, 11, 5}, 0.1);  // the timer just after midnight
  EXPECT_FALSE(list.click(test.machine(), 2, 2));
}

TEST_F(ListTest, ADoubleClickCountsFromTheReleaseOfThePreviousClick) {
  show(40);
  auto& clock = test.clock();
  // The first click is held for a second: the interval starts when it is released.
  test.machine().mouse().report({platform::MouseReport::Kind::press, 7, 13, true, false, false});
  test.script().advance(clock, 1.0).release();
  EXPECT_FALSE(list.click(test.machine(), 2, 2));
  clock.advance(0.2);
  EXPECT_TRUE(list.click(test.machine(), 2, 2));
}

TEST_F(ListTest, TheScrollBarSendsTheSelectionTowardTheClickedPosition) {
  struct Case {
    const char* what;
    int count, from, position, to;
  };
  const std::vector<Case> cases = {
      // The thumb of F013 of 40 stands on 4; a click on 4 aims at F014 and gets there.
      {"on the thumb's own position", 40, 13, 4, 14},
      {"below", 40, 13, 10, 40},
      {"above", 40, 30, 1, 1},
      {"in between", 40, 1, 5, 18},
      {"up arrow", 40, 13, -1, 12},
      {"down arrow", 40, 13, -2, 14},
      {"twelve entries: the track does nothing", 12, 3, 10, 3},
      {"twelve entries: the arrows still move", 12, 3, -2, 4},
  };
  for (const auto& c : cases) {
    show(c.count);
    list.steps_down(c.from - 1);
    paint();
    list.scroll_bar_click(c.position);
    EXPECT_EQ(list.selection(), c.to) << c.what;
  }
}

TEST_F(ListTest, TheThumbFollowsTheSelectionFromThirteenEntriesOn) {
  struct Case {
    int count, selection, thumb;
  };
  const std::vector<Case> cases = {
      {13, 1, 1}, {13, 13, 10}, {13, 7, 6}, {40, 13, 4}, {40, 40, 10}, {12, 12, 1}, {12, 1, 1},
  };
  for (const auto& c : cases) {
    show(c.count);
    list.steps_down(c.selection - 1);
    paint();
    EXPECT_EQ(scroll_bar_state(), c.thumb) << c.count << " " << c.selection;
  }
  // On the screen: 13 entries with the last selected put the thumb at the bottom of the track.
  show(13);
  list.key_move(EventKind::end);
  paint();
  EXPECT_EQ(test.rows(9, 20, 55, 55),
            (std::vector<std::string>{"▲", "░", "░", "░", "░", "░", "░", "░", "░", "░", "■", "▼"}));
}

TEST_F(ListTest, PaintingWaitsForTheFocusAndForAMove) {
  list.show(test.machine(), numbered(40), 0);  // read while the edit field has the focus
  const std::string blank_row = "│                                          ▲";
  EXPECT_EQ(test.rows(9, 9, 12, 55)[0], blank_row);
  list.repaint(test.machine(), 3);  // "Valider" has the focus
  EXPECT_EQ(test.rows(9, 9, 12, 55)[0], blank_row);
  paint();
  EXPECT_EQ(test.rows(9, 9, 12, 55)[0], "│ F001          F013          F025         ▲");
  // Nothing is drawn again while the selection stays where it was.
  test.screen().put_text(9, 14, "XXXX", normal);
  paint();
  EXPECT_EQ(test.rows(9, 9, 12, 55)[0], "│ XXXX          F013          F025         ▲");
  list.one_step_down();
  paint();
  EXPECT_EQ(test.rows(9, 9, 12, 55)[0], "│ F001          F013          F025         ▲");
}

TEST_F(ListTest, AResetClearsTheAreaAndPutsTheSelectionBackOnTheFirstEntry) {
  show(40);
  list.steps_down(20);
  paint();
  list.reset_view();  // as "Long" toggled
  list.repaint(test.machine(), 0);
  EXPECT_EQ(list.selection(), 1);
  EXPECT_EQ(list.top_entry(), 1);
  EXPECT_EQ(test.rows(9, 9, 12, 55)[0], "│                                          ▲");
}

TEST_F(ListTest, PaintingFollowsAMovedWindow) {
  show(40);
  auto& toolkit = test.machine().toolkit();
  // Dragging the title bar two rows up and five columns left.
  test.script().move(4, 35).press().move(2, 30).release();
  ASSERT_EQ(toolkit.run_event_loop(list_button, false).kind, EventKind::window_moved);
  ASSERT_EQ(toolkit.interior_top_row(), 3);
  ASSERT_EQ(toolkit.interior_left_column(), 6);
  list.one_step_down();
  paint();
  EXPECT_EQ(test.rows(7, 8, 7, 50),
            (std::vector<std::string>{"│ F001          F013          F025         ▲",
                                      "│ F002          F014          F026         ■"}));
  EXPECT_EQ(test.screen().cell(8, 8).attribute, selected);
}
