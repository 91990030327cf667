/*
 * Scripted answers check the two-button box that guards quitting, and what it leaves on the
 * screen. Quit gives the machine a pattern, a border, colours and a visible pointer of the
 * caller's own, and records the cells before confirm_quit runs. Non is the answer that returns -1
 * and clears everything to a plain blank screen; Si, Escape, the close box and a box that cannot
 * open return 0 and must leave that state alone. The remaining test compares the drawn box itself
 * and the move of the focus.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/toolkit/mouse_layer.hpp"
#include "tests/support/test_machine.hpp"
#include "tests/support/dialog_screen.hpp"
#include "tests/support/small_dialog_boxes.hpp"
#include "tool_library/quit_confirmation.hpp"
#include "tool_library/screen_helpers.hpp"

namespace {

using platform::KeyName;
using platform::ScriptedInput;
using tool_library::confirm_quit;

using dialog_tests::box_top_row;
using dialog_tests::button_row;
using dialog_tests::quit_cells::close_box;
using dialog_tests::quit_cells::non;
using dialog_tests::quit_cells::si;
// What the caller's screen shows besides its cells.
constexpr int callers_border = 33;
// These and the border differ from the 7 on 0 and border 0 of a confirmed quit, so a test can tell
// a kept state from a reset one.
constexpr int callers_foreground = 14, callers_background = 1;

// A busy screen with the mouse shown, a border and colours of the caller's own.
struct Quit {
  // Colours are set before the pattern is drawn and the cells are recorded last, so before matches
  // the finished screen.
  Quit() {
    auto& machine = test.machine();
    platform::toolkit::mouse_initialise(machine);
    tool_library::set_border_colour(machine, callers_border);
    test.screen().set_colour(callers_foreground, callers_background);
    dialog_tests::fill_pattern(test.screen());
    before = dialog_tests::cells_of(test.screen());
  }
  // The screen, border, colours, pointer and menu bar as the caller left them.
  void expect_untouched() {
    EXPECT_EQ(dialog_tests::cells_of(test.screen()), before);
    EXPECT_EQ(test.screen().border(), callers_border);
    EXPECT_EQ(test.screen().attribute(),
              platform::text_attribute(callers_foreground, callers_background));
    // The pointer and the menu checking are both turned off by a confirmed quit, so a refused one
    // must show them still on.
    EXPECT_TRUE(test.machine().mouse().pointer_visible());
    EXPECT_TRUE(test.machine().toolkit().menu_checking());
  }

  test_support::TestMachine test;
  std::vector<platform::Cell> before;
};

// The box answers on the press; the script then ends there, so a used-up script shows that
// nothing more was asked.
ScriptedInput& press(ScriptedInput& script, int row, int column) {
  return script.move(row, column).press();
}

// The box opens with the focus on Non, so Enter alone confirms; with two buttons, two moves in
// either direction come back to it.
TEST(QuitConfirmation, NonConfirmsAndLeavesAPlainScreen) {
  struct Case {
    const char* answers;
    std::function<void(ScriptedInput&)> script;
  };
  const std::vector<Case> cases = {
      {"Enter at once", [](ScriptedInput& s) { s.key(KeyName::enter); }},
      {"click Non", [](ScriptedInput& s) { press(s, button_row, non); }},
      {"Tab, Tab wraps back to Non, Enter",
       [](ScriptedInput& s) { s.key(KeyName::tab).key(KeyName::tab).key(KeyName::enter); }},
      {"Shift+Tab twice, Enter",
       [](ScriptedInput& s) {
         s.key(KeyName::shift_tab).key(KeyName::shift_tab).key(KeyName::enter);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers);
    Quit quit;
    c.script(quit.test.script());
    EXPECT_EQ(confirm_quit(quit.test.machine()), -1);
    EXPECT_TRUE(quit.test.script().finished());
    const auto& screen = quit.test.screen();
    // A space in colour 7 on 0: the whole screen, with the pattern and the box gone, must be made
    // of this one cell.
    const platform::Cell blank{' ', platform::text_attribute(7, 0)};
    EXPECT_EQ(dialog_tests::cells_of(screen),
              std::vector<platform::Cell>(platform::screen_rows * platform::screen_columns, blank));
    EXPECT_EQ(screen.attribute(), platform::text_attribute(7, 0));
    EXPECT_EQ(screen.border(), 0);
    EXPECT_FALSE(quit.test.machine().mouse().pointer_visible());
    EXPECT_FALSE(quit.test.machine().toolkit().menu_checking());
  }
}

TEST(QuitConfirmation, EveryOtherAnswerRefusesAndLeavesTheScreenAsItWas) {
  struct Case {
    const char* answers;
    std::function<void(ScriptedInput&)> script;
  };
  const std::vector<Case> cases = {
      {"click Si", [](ScriptedInput& s) { press(s, button_row, si); }},
      {"Tab, Enter", [](ScriptedInput& s) { s.key(KeyName::tab).key(KeyName::enter); }},
      {"Shift+Tab wraps to Si, Enter",
       [](ScriptedInput& s) { s.key(KeyName::shift_tab).key(KeyName::enter); }},
      {"Escape", [](ScriptedInput& s) { s.key(KeyName::escape); }},
      {"close box", [](ScriptedInput& s) { press(s, box_top_row, close_box); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers);
    Quit quit;
    c.script(quit.test.script());
    EXPECT_EQ(confirm_quit(quit.test.machine()), 0);
    EXPECT_TRUE(quit.test.script().finished());
    quit.expect_untouched();
  }
}

TEST(QuitConfirmation, TheBoxAsksCentredWithTheFocusOnNonThenOnSi) {
  test_support::TestMachine test;
  std::vector<std::string> opened, tabbed;
  // The first capture shows the box as it opens; Tab then changes the button row, and Escape ends
  // the call so that the script does not run dry.
  test.script()
      .then([&] { opened = test.rows(box_top_row, box_top_row + 6); })
      .key(KeyName::tab)
      .then([&] { tabbed = test.rows(button_row, button_row); })
      .key(KeyName::escape);
  confirm_quit(test.machine());
  EXPECT_EQ(opened, dialog_tests::quit_box);
  EXPECT_EQ(
      tabbed,
      std::vector<std::string>{
          "                       ║      [ Non ]      [►Si◄]       ║                       "});
}

TEST(QuitConfirmation, WithEveryWindowInUseShowsNothingAndRefuses) {
  Quit quit;
  ASSERT_TRUE(dialog_tests::open_every_window(quit.test.machine()));
  // The opened windows changed the screen, so the picture taken by the constructor is replaced;
  // otherwise expect_untouched would blame confirm_quit for them.
  quit.before = dialog_tests::cells_of(quit.test.screen());
  // An empty script: a box waiting for an answer would fail the test.
  EXPECT_EQ(confirm_quit(quit.test.machine()), 0);
  quit.expect_untouched();
}

}  // namespace
