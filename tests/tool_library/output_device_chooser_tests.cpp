/*
 * Scripted key presses and mouse clicks drive the chooser that asks where a listing should go and
 * then, for the printer, whether line feeds are wanted. A Chooser sets up a machine, a patterned
 * screen and the caller's variables; a test fills the script, calls run and compares the result,
 * both output strings and the screen. Picking a file ends the dialog after one box, while picking
 * the printer opens a second. The result is -1 when the questions were answered through and 0 when
 * they were cancelled, yet the strings can change in both cases.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/toolkit/mouse_layer.hpp"
#include "tests/support/test_machine.hpp"
#include "tests/support/dialog_screen.hpp"
#include "tests/support/small_dialog_boxes.hpp"
#include "tool_library/output_device_chooser.hpp"

namespace {

using platform::KeyName;
using platform::ScriptedInput;
using tool_library::choose_output_device;

constexpr std::string_view crlf = "\r\n";
constexpr std::string_view title = "Liste";
// What the caller's variables hold before the call.
constexpr std::string_view callers_device = "PRN";
// Differs from both line endings the cases expect, so a test sees whether the variable was
// written.
constexpr std::string_view callers_line_ending = "?";

using dialog_tests::box_top_row;
using dialog_tests::button_row;
using dialog_tests::device_cells::fichier;
using dialog_tests::device_cells::imprimante;
using dialog_tests::line_feed_cells::non;
using dialog_tests::line_feed_cells::oui;
constexpr int annuler_first = dialog_tests::device_cells::annuler;
constexpr int annuler_second = dialog_tests::line_feed_cells::annuler;
constexpr int close_box = dialog_tests::device_cells::close_box;

// One call on a busy screen with the mouse shown; the answers come from the script.
struct Chooser {
  // The screen is recorded last, after the mouse is set up and the pattern drawn, so that before
  // holds exactly what the chooser must put back.
  explicit Chooser(std::string_view head_ = "C:\\LISTES\\", std::string_view tail_ = "NOMS.TXT")
      : head(head_), tail(tail_) {
    platform::toolkit::mouse_initialise(test.machine());
    dialog_tests::fill_pattern(test.screen());
    before = dialog_tests::cells_of(test.screen());
  }
  // The tail goes before the head in the call, although a file name is built head first.
  int run() { return choose_output_device(test.machine(), device, line_ending, title, tail, head); }

  test_support::TestMachine test;
  std::string head, tail;
  std::string device{callers_device};
  std::string line_ending{callers_line_ending};
  std::vector<platform::Cell> before;
};

// The boxes answer on the press; the last click of a script stops there, so a script used up
// shows that no further question was put.
ScriptedInput& click(ScriptedInput& script, int column) {
  return script.click(button_row, column);
}
ScriptedInput& press(ScriptedInput& script, int row, int column) {
  return script.move(row, column).press();
}
ScriptedInput& press(ScriptedInput& script, int column) {
  return press(script, button_row, column);
}

TEST(OutputDeviceChooser, EveryAnswerSetsTheDeviceLineEndingAndResult) {
  struct Case {
    const char* answers;
    std::function<void(ScriptedInput&)> script;
    int result;
    // The device becomes LPT1: as soon as the printer is picked and stays so when the second box
    // is cancelled; cancelling the first box leaves PRN. The line ending is CR LF in every case
    // except Non, which gives a lone CR.
    std::string_view device, line_ending;
  };
  const std::string file = "C:\\LISTES\\NOMS.TXT";
  const std::vector<Case> cases = {
      {"Enter, Enter", [](ScriptedInput& s) { s.key(KeyName::enter).key(KeyName::enter); }, -1,
       "LPT1:", crlf},
      {"click Imprimante, click Oui", [](ScriptedInput& s) { press(click(s, imprimante), oui); },
       -1, "LPT1:", crlf},
      {"Enter, Tab, Enter",
       [](ScriptedInput& s) { s.key(KeyName::enter).key(KeyName::tab).key(KeyName::enter); }, -1,
       "LPT1:", "\r"},
      {"click Imprimante, click Non", [](ScriptedInput& s) { press(click(s, imprimante), non); },
       -1, "LPT1:", "\r"},
      {"Enter, Tab, Tab, Enter",
       [](ScriptedInput& s) {
         // Two tabs go from Oui past Non to Annuler, so Enter cancels here.
         s.key(KeyName::enter).key(KeyName::tab).key(KeyName::tab).key(KeyName::enter);
       },
       0, "LPT1:", crlf},
      {"Enter, Shift+Tab wraps to Annuler, Enter",
       [](ScriptedInput& s) { s.key(KeyName::enter).key(KeyName::shift_tab).key(KeyName::enter); },
       0, "LPT1:", crlf},
      {"click Imprimante, click Annuler",
       [](ScriptedInput& s) { press(click(s, imprimante), annuler_second); }, 0, "LPT1:", crlf},
      {"Enter, Escape", [](ScriptedInput& s) { s.key(KeyName::enter).key(KeyName::escape); }, 0,
       "LPT1:", crlf},
      {"Enter, close box",
       [](ScriptedInput& s) { press(s.key(KeyName::enter), box_top_row, close_box); }, 0,
       "LPT1:", crlf},
      {"Tab, Enter", [](ScriptedInput& s) { s.key(KeyName::tab).key(KeyName::enter); }, -1, file,
       crlf},
      {"click Fichier", [](ScriptedInput& s) { press(s, fichier); }, -1, file, crlf},
      {"Tab, Tab, Enter",
       [](ScriptedInput& s) { s.key(KeyName::tab).key(KeyName::tab).key(KeyName::enter); }, 0,
       callers_device, crlf},
      {"click Annuler", [](ScriptedInput& s) { press(s, annuler_first); }, 0, callers_device, crlf},
      {"Escape", [](ScriptedInput& s) { s.key(KeyName::escape); }, 0, callers_device, crlf},
      {"close box", [](ScriptedInput& s) { press(s, box_top_row, close_box); }, 0, callers_device,
       crlf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers);
    Chooser chooser;
    c.script(chooser.test.script());
    EXPECT_EQ(chooser.run(), c.result);
    EXPECT_EQ(chooser.device, c.device);
    EXPECT_EQ(chooser.line_ending, c.line_ending);
    // Every answer used, and no question put beyond them.
    EXPECT_TRUE(chooser.test.script().finished());
    EXPECT_EQ(dialog_tests::cells_of(chooser.test.screen()), chooser.before);
  }
}

TEST(OutputDeviceChooser, AFileIsTheHeadImmediatelyFollowedByTheTail) {
  struct Case {
    std::string_view head, tail, device;
  };
  // No separator is added: C:\LISTES and NOMS.TXT become C:\LISTESNOMS.TXT. An empty head or tail
  // is accepted and the result is still -1.
  for (const Case& c : {Case{"C:\\LISTES\\", "NOMS.TXT", "C:\\LISTES\\NOMS.TXT"},
                        Case{"C:\\LISTES", "NOMS.TXT", "C:\\LISTESNOMS.TXT"},
                        Case{"", "NOMS.TXT", "NOMS.TXT"}, Case{"A:\\", "", "A:\\"}}) {
    SCOPED_TRACE(c.head);
    Chooser chooser(c.head, c.tail);
    chooser.test.script().key(KeyName::tab).key(KeyName::enter);
    EXPECT_EQ(chooser.run(), -1);
    EXPECT_EQ(chooser.device, c.device);
    EXPECT_EQ(chooser.line_ending, crlf);
  }
}

TEST(OutputDeviceChooser, BothBoxesShowCentredUnderTheCallersTitle) {
  test_support::TestMachine test;
  std::vector<std::string> first, second;
  // Each step given to then runs when the script reaches it, while a box is waiting for its next
  // answer, so the rows are captured with that box still on the screen.
  test.script()
      .then([&] { first = test.rows(box_top_row, box_top_row + 6); })
      .key(KeyName::enter)
      .then([&] { second = test.rows(box_top_row, box_top_row + 6); })
      .key(KeyName::enter);
  std::string device, line_ending;
  choose_output_device(test.machine(), device, line_ending, title, "NOMS.TXT", "C:\\");
  EXPECT_EQ(first, dialog_tests::device_box);
  EXPECT_EQ(second, dialog_tests::line_feed_box);
}

TEST(OutputDeviceChooser, WithEveryWindowInUseAsksNothingAndCancels) {
  Chooser chooser;
  ASSERT_TRUE(dialog_tests::open_every_window(chooser.test.machine()));
  // Recorded again because the opened windows have covered part of the pattern held in before.
  const auto shown = dialog_tests::cells_of(chooser.test.screen());
  // An empty script: a box waiting for an answer would fail the test.
  EXPECT_EQ(chooser.run(), 0);
  EXPECT_EQ(chooser.device, callers_device);
  // CR LF is stored even though no box could open; the device keeps the caller's value.
  EXPECT_EQ(chooser.line_ending, crlf);
  EXPECT_EQ(dialog_tests::cells_of(chooser.test.screen()), shown);
}

}  // namespace
