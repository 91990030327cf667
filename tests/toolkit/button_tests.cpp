/*
 * Checks the controls inside a toolkit window: push buttons, check boxes, option buttons, scroll
 * bars and clickable areas. A button is opened under a number in the current window, and its state
 * is then set or toggled through that number, which redraws it. Scripted clicks pass through the
 * event loop, which reports the button hit and leaves its state to the caller. The tests share a
 * chooser window that is opened before each of them, and they read the result from the screen.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/toolkit/toolkit.hpp"
#include "tests/support/test_machine.hpp"
#include "tests/support/chooser_layout.hpp"

namespace {

using platform::KeyName;
using namespace platform::toolkit;

// The layout opens window 1 with button 1 as the list area, 2 as its scroll bar, 3 as "Valider"
// and 4 as "Annuler"; the option panel adds 5 to 8. Buttons are placed relative to the window's
// interior, which starts at screen row 5, column 11. Add 4 to a row and 10 to a column to get the
// screen position: {5, 48} is drawn at row 9, column 58.
class Buttons : public ::testing::Test {
 protected:
  void SetUp() override { toolkit_tests::open_chooser_layout(toolkit()); }
  Toolkit& toolkit() { return test.machine().toolkit(); }
  // The option panel's screen rows 14 to 21, columns 57 to 69.
  std::vector<std::string> panel() const { return test.rows(14, 21, 57, 69); }
  test_support::TestMachine test;
};

TEST_F(Buttons, TheChooserLayoutAsDrawn) {
  toolkit_tests::show_option_panel(toolkit(), true);
  // State 3 puts the thumb on the third track cell. The upper arrow is on screen row 9, so the
  // thumb is on row 12, beside "Annuler".
  toolkit().set_button_state(2, 3);
  toolkit().set_button_state(3, push_default);
  const std::vector<std::string> expected = {
      "┌[■]────────────────────── Fichier ──────────────────────────┐  ",
      "│ ┌────────────────────────────────────────────────────────┐ │  ",
      "│ │ C:\\WORK\\*.*                                            │ │  ",
      "│ └────────────────────────────────────────────────────────┘ │  ",
      "│ ┌──────────────────────────────────────────┐ ┌───────────┐ │  ",
      "│ │                                          ▲ │[►Valider◄]│ │  ",
      "│ │                                          ░ └───────────┘ │  ",
      "│ │                                          ░ ┌───────────┐ │  ",
      "│ │                                          ■ │[ Annuler ]│ │  ",
      "│ │                                          ░ └───────────┘ │  ",
      "│ │                                          ░ ┌───────────┐ │  ",
      "│ │                                          ░ │[  Infos  ]│ │  ",
      "│ │                                          ░ └───────────┘ │  ",
      "│ │                                          ░ ┌───────────┐ │  ",
      "│ │                                          ░ │ [X] Trié  │ │  ",
      "│ │                                          ░ │ [ ] Long  │ │  ",
      "│ │                                          ▼ │ [ ] Tout  │ │  ",
      "│ └──────────────────────────────────────────┘ └───────────┘ │  ",
      "└────────────────────────────────────────────────────────────┘  ",
      "                                                                ",
  };
  // The area reaches one row and two columns past the frame, to take in the shadow, which is blank
  // here.
  EXPECT_EQ(test.rows(4, 23, 10, 73), expected);
}

TEST_F(Buttons, StatesAreDrawnAndReported) {
  toolkit_tests::show_option_panel(toolkit(), false);
  toolkit().set_button_state(4, push_default);
  toolkit().toggle_button_state(6);
  toolkit().toggle_button_state(8);
  // A second toggle undoes the first, so button 8 ends unmarked.
  toolkit().toggle_button_state(8);
  EXPECT_EQ(test.rows(12, 12, 58, 68), (std::vector<std::string>{"[►Annuler◄]"}));
  EXPECT_EQ(test.rows(18, 20, 58, 67),
            (std::vector<std::string>{" [X] Trié ", " [ ] Long ", " [ ] Tout "}));
  EXPECT_EQ(toolkit().button_state(4), push_default);
  EXPECT_EQ(toolkit().button_state(6), check_box_marked);
  EXPECT_EQ(toolkit().button_state(8), check_box_unmarked);
  // On a push button, toggling switches between the default and the normal look.
  toolkit().toggle_button_state(4);
  EXPECT_EQ(test.rows(12, 12, 58, 68), (std::vector<std::string>{"[ Annuler ]"}));

  // A scroll bar keeps its state when toggled; an unknown button has none.
  toolkit().set_button_state(2, 4);
  toolkit().toggle_button_state(2);
  EXPECT_EQ(toolkit().button_state(2), 4);
  EXPECT_EQ(toolkit().button_state(9), 0);
  toolkit().set_button_state(9, 2);  // nothing to set
  // Setting a state does not create the button, so the number still reads as 0.
  EXPECT_EQ(toolkit().button_state(9), 0);
}

TEST_F(Buttons, OptionButtonsShowAMarkWhenSelected) {
  toolkit().open_button(9, option_selected, "Oui", {14, 49, 14, 58}, ButtonKind::option);
  toolkit().open_button(10, option_unselected, "Non", {15, 49, 15, 58}, ButtonKind::option);
  EXPECT_EQ(test.rows(18, 19, 59, 65), (std::vector<std::string>{"(•) Oui", "( ) Non"}));
  // Option buttons are not linked: a toggle changes its own button and nothing else. If selecting
  // one cleared the other, these two calls would cancel out and leave "Oui" selected; keeping one
  // choice selected is up to the caller.
  toolkit().toggle_button_state(9);
  toolkit().toggle_button_state(10);
  EXPECT_EQ(test.rows(18, 19, 59, 65), (std::vector<std::string>{"( ) Oui", "(•) Non"}));
}

TEST_F(Buttons, TheScrollBarThumbFollowsTheState) {
  // The bar covers 12 cells and its two arrows take one each. A button that is not a scroll bar
  // has a track length of 0.
  EXPECT_EQ(toolkit().track_length(2), 10);
  EXPECT_EQ(toolkit().track_length(3), 0);
  // Reads the screen again at each call, because the thumb moves between the checks.
  auto column = [&] {
    std::string text;
    for (const auto& cell : test.rows(9, 20, 55, 55)) text += cell;
    return text;
  };
  EXPECT_EQ(column(), "▲░░░░░░░░░░▼");  // state 0: no thumb
  toolkit().set_button_state(2, 1);
  EXPECT_EQ(column(), "▲■░░░░░░░░░▼");
  toolkit().set_button_state(2, 10);
  EXPECT_EQ(column(), "▲░░░░░░░░░■▼");

  toolkit().open_button(11, 2, "", {1, 50, 1, 56}, ButtonKind::horizontal_scroll_bar);
  // Seven columns less two arrows leave five track cells, and state 2 puts the thumb on the
  // second.
  EXPECT_EQ(toolkit().track_length(11), 5);
  EXPECT_EQ(test.rows(5, 5, 60, 66), (std::vector<std::string>{"◄░■░░░►"}));
}

TEST_F(Buttons, ClicksReportTheButtonAndWhereOnItTheyFell) {
  struct Case {
    const char* where;
    int row, column;
    // After the kind and the button number comes the part of a scroll bar that was hit: an arrow
    // constant, or the track cell counted from 1. The last two are the row and column inside an
    // area, also from 1: the list starts at row 8, column 13, so a click at row 21, column 54
    // gives 14 and 42.
    Event event;
  };
  const std::vector<Case> cases = {
      {"list's top-left cell (box border)", 8, 13, {EventKind::button_clicked, 1, 0, 1, 1}},
      {"list's bottom-right cell", 21, 54, {EventKind::button_clicked, 1, 0, 14, 42}},
      {"list's second row, third column", 9, 15, {EventKind::button_clicked, 1, 0, 2, 3}},
      {"scroll bar up arrow", 9, 55, {EventKind::button_clicked, 2, scroll_first_arrow}},
      {"scroll bar down arrow", 20, 55, {EventKind::button_clicked, 2, scroll_second_arrow}},
      {"scroll bar track top", 10, 55, {EventKind::button_clicked, 2, 1}},
      {"scroll bar track bottom", 19, 55, {EventKind::button_clicked, 2, 10}},
      {"Valider first cell", 9, 58, {EventKind::button_clicked, 3}},
      {"Valider last cell", 9, 68, {EventKind::button_clicked, 3}},
      {"Annuler", 12, 62, {EventKind::button_clicked, 4}},
      {"Trié", 18, 63, {EventKind::button_clicked, 6}},
      {"edit field", 6, 20, {EventKind::edit_field_clicked, 1}},
      {"close box", 4, 11, {EventKind::close_box}},
  };
  toolkit_tests::show_option_panel(toolkit(), false);
  for (const Case& c : cases) {
    // The click is queued first, since the event loop takes its input from the script.
    test.script().click(c.row, c.column);
    EXPECT_EQ(toolkit().run_event_loop(1, false), c.event) << c.where;
    // The event returned also stays readable through event() after the loop has ended.
    EXPECT_EQ(toolkit().event(), c.event) << c.where;
  }
  // A check box clicked is reported, not toggled: the dialog toggles it.
  EXPECT_EQ(toolkit().button_state(6), check_box_unmarked);
}

TEST_F(Buttons, ClicksOnNoControlOrOutsideTheWindowAreIgnored) {
  // Box border beside "Valider", the interior's first column, the frame, the shadow, outside.
  test.script().click(9, 57).click(6, 11).click(13, 10).click(22, 40).click(2, 2).key(
      KeyName::escape);
  // A single call has to pass over all five clicks; if one of them were reported, the loop would
  // return before it reached Escape.
  EXPECT_EQ(toolkit().run_event_loop(1, false).kind, EventKind::escape);
}

TEST_F(Buttons, AHeldButtonIsOnePress) {
  test.script().move(9, 60).press();
  EXPECT_EQ(toolkit().run_event_loop(1, false).number, 3);
  // The pointer is over "Annuler" when the button is let go, yet neither the move nor the release
  // counts as a click there. The next event is Tab.
  test.script().move(12, 60).release().key(KeyName::tab);
  EXPECT_EQ(toolkit().run_event_loop(1, false).kind, EventKind::tab);
}

TEST_F(Buttons, DeletingBlanksTheButtonAndForgetsIt) {
  toolkit_tests::show_option_panel(toolkit(), true);
  toolkit().delete_button(5);
  toolkit().delete_button(6);
  toolkit().delete_button(1);  // an area: nothing to blank
  // The label's cells are blanked, but the box drawn around them is not part of the button and
  // stays.
  EXPECT_EQ(test.rows(15, 15, 57, 69), (std::vector<std::string>{"│           │"}));
  EXPECT_EQ(test.rows(18, 19, 57, 69),
            (std::vector<std::string>{"│           │", "│ [ ] Long  │"}));
  EXPECT_EQ(toolkit().button_state(6), 0);
  // Both clicks fall where deleted buttons were, on "Trié" and in the list, and are passed over
  // until Escape.
  test.script().click(18, 60).click(10, 20).key(KeyName::escape);
  EXPECT_EQ(toolkit().run_event_loop(1, false).kind, EventKind::escape);
}

TEST_F(Buttons, ButtonNumbersBelongToTheirWindow) {
  toolkit().set_button_state(3, push_default);
  // An alert over the chooser has buttons 1 to 3 of its own.
  test.script()
      .then([&] { EXPECT_EQ(toolkit().button_state(3), push_normal); })  // the alert's third
      .key(KeyName::enter);
  EXPECT_EQ(
      toolkit().alert_box(LineStyle::centred, "|Erreur", {9, 21, 13, 60}, "Un", "Deux", "Trois"),
      1);
  EXPECT_EQ(toolkit().button_state(3), push_default);
  EXPECT_EQ(toolkit().track_length(2), 10);
  // Closing the window discards its buttons and edit fields, so the same numbers now read as
  // unknown.
  toolkit().close_window(1);
  EXPECT_EQ(toolkit().button_state(3), 0);
  EXPECT_EQ(toolkit().edit_field_text(1), "");
}

// The loop adds 46 buttons to the four of the layout, which fills the table. Reopening number 3
// still works, number 51 is refused, and deleting number 50 frees the slot that 51 then takes.
TEST_F(Buttons, TheTableHoldsFiftyButtons) {
  // Four are open already; a number opened again takes no new slot.
  for (int number = 5; number <= 50; ++number)
    ASSERT_TRUE(toolkit().open_button(number, 0, "", {1, 1, 1, 1}, ButtonKind::area));
  EXPECT_TRUE(toolkit().open_button(3, push_default, "Valider", {5, 48, 5, 58}, ButtonKind::push));
  EXPECT_FALSE(toolkit().open_button(51, 0, "", {1, 1, 1, 1}, ButtonKind::area));
  toolkit().delete_button(50);
  EXPECT_TRUE(toolkit().open_button(51, 0, "", {1, 1, 1, 1}, ButtonKind::area));
}

// Controls belong to a window, so with none open both calls return false and leave nothing behind
// under that number.
TEST(ButtonsWithoutAWindow, NothingIsOpened) {
  test_support::TestMachine test;
  EXPECT_FALSE(test.machine().toolkit().open_button(1, 1, "OK", {1, 1, 1, 6}, ButtonKind::push));
  EXPECT_FALSE(test.machine().toolkit().open_edit_field(1, "x", 1, 1, {0, 7}, 5, 5));
  EXPECT_EQ(test.machine().toolkit().button_state(1), 0);
}

}  // namespace
