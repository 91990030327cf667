/*
 * Runs the toolkit's event loop against scripted input and checks which events it reports, where
 * the cursor shows and whether the mouse pointer survives drawing. Most tests use the chooser
 * window, whose buttons and edit field are open while the loop runs. The script is queued first,
 * and a run consumes it up to the first reportable event, leaving the rest for the next run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/toolkit/mouse_layer.hpp"
#include "platform/toolkit/toolkit.hpp"
#include "tests/support/test_machine.hpp"
#include "tests/support/chooser_layout.hpp"

namespace {

using platform::KeyName;
using namespace platform::toolkit;

TEST(EventLoop, ReportsTheKeysOfTheEventListAndNoOthers) {
  struct Case {
    KeyName key;
    EventKind event;
  };
  const std::vector<Case> cases = {
      {KeyName::enter, EventKind::enter},
      {KeyName::tab, EventKind::tab},
      {KeyName::shift_tab, EventKind::shift_tab},
      {KeyName::escape, EventKind::escape},
      {KeyName::up, EventKind::up},
      {KeyName::down, EventKind::down},
      {KeyName::left, EventKind::left},
      {KeyName::right, EventKind::right},
      {KeyName::space, EventKind::space},
      {KeyName::home, EventKind::home},
      {KeyName::end, EventKind::end},
      {KeyName::page_up, EventKind::page_up},
      {KeyName::page_down, EventKind::page_down},
  };
  test_support::TestMachine test;
  Toolkit& tk = test.machine().toolkit();
  toolkit_tests::open_chooser_layout(tk);
  for (const Case& c : cases) {
    // Keys outside the list pass unreported first.
    test.script().type("a").key(KeyName::insert).key(KeyName::backspace).key(c.key);
    // The second argument is false, so the edit field of the layout does not have the focus and
    // Left, Right, Home, End and Space come out as events.
    EXPECT_EQ(tk.run_event_loop(1, false).kind, c.event) << static_cast<int>(c.key);
  }
  // Nothing may be left over: a run that stopped early would hand its remaining keys to the next
  // case.
  EXPECT_TRUE(test.script().finished());
}

TEST(EventLoop, WithNoWindowOpenKeysAreReportedAndClicksIgnored) {
  test_support::TestMachine test;
  test.script().click(10, 10).key(KeyName::tab);
  EXPECT_EQ(test.machine().toolkit().run_event_loop(0, false).kind, EventKind::tab);
}

TEST(EventLoop, AFocusedCheckBoxShowsTheCursorInItsBox) {
  test_support::TestMachine test;
  Toolkit& tk = test.machine().toolkit();
  toolkit_tests::open_chooser_layout(tk);
  toolkit_tests::show_option_panel(tk, false);
  test.script()
      .then([&] {
        EXPECT_TRUE(test.screen().cursor_visible());
        // Check box 7 starts at window row 15, column 49, which is screen row 19, column 59; the
        // cursor stands one cell further right, at column 60.
        EXPECT_EQ(test.screen().cursor_row(), 19);
        EXPECT_EQ(test.screen().cursor_column(), 60);
      })
      .key(KeyName::tab);
  tk.run_event_loop(7, false);
  test.script().then([&] { EXPECT_FALSE(test.screen().cursor_visible()); }).key(KeyName::tab);
  tk.run_event_loop(3, false);  // a push button shows its focus by its state
}

TEST(EventLoop, DrawingStepsLeaveThePointerShownAsTheyFoundIt) {
  test_support::TestMachine test;
  platform::Machine& machine = test.machine();
  Toolkit& tk = machine.toolkit();
  mouse_initialise(machine);
  ASSERT_TRUE(machine.mouse().pointer_visible());
  toolkit_tests::open_chooser_layout(tk);
  toolkit_tests::show_option_panel(tk, true);
  tk.print_line(LineStyle::centred, "x");
  tk.draw_separator(3);
  // In screen coordinates this is exactly the option panel, window rows 10 to 17 and columns 47 to
  // 59. Its height is 8, so scrolling by 8 clears it.
  tk.scroll_clear({14, 57, 21, 69}, 8, 7);
  tk.delete_button(5);
  tk.delete_edit_field(1);
  // These steps run inside alert_box, which has a loop of its own. The press on row 4 is outside
  // the alert's rows 9 to 13 and does not end it; Enter does, with result 1.
  test.script()
      .then([&] { EXPECT_TRUE(machine.mouse().pointer_visible()); })
      .move(4, 40)
      .press()
      .move(5, 41)
      .release()
      .key(KeyName::enter);
  EXPECT_EQ(tk.alert_box(LineStyle::centred, "|Message", {9, 21, 13, 60}), 1);
  tk.close_window(1);
  EXPECT_TRUE(machine.mouse().pointer_visible());
}

}  // namespace
