/*
 * Exercises small keyboard, mouse and border helpers on a simulated machine whose input comes from
 * a script. A wait on an exhausted script throws, so an empty script proves that a helper returns
 * without waiting, and a finished one proves that it waited long enough. Mouse tests initialise
 * the mouse first, except those that run with the driver switched off. The last test drives the
 * video BIOS call directly on a bare screen.
 */
#include <gtest/gtest.h>

#include "platform/toolkit/mouse_layer.hpp"
#include "platform/video_bios.hpp"
#include "tests/support/test_machine.hpp"
#include "tool_library/screen_helpers.hpp"

using namespace tool_library;
using platform::MouseReport;
using test_support::TestMachine;

namespace {

// Presses the left button through the script, so the script's later moves keep it held.
void hold_left_button(TestMachine& test, int row, int column) {
  test.script().move(row, column).press();
  test.machine().idle();
  test.machine().idle();
}

}  // namespace

TEST(FlushKeyboard, ReadsWhatIsWaitingAndNeverWaitsForMore) {
  TestMachine test;
  for (char c : std::string("abc")) test.machine().keyboard().push(platform::Key::typed(c));
  // A key still to come: flushing must not wait for it.
  test.script().type("z");
  flush_keyboard(test.machine());
  EXPECT_TRUE(test.machine().keyboard().empty());
  // The z is still in the script, so the flush took the three waiting characters and asked for
  // nothing further.
  EXPECT_FALSE(test.script().finished());
}

TEST(FlushKeyboard, WithNothingTypedReturnsAtOnce) {
  TestMachine test;  // an empty script: any wait would throw
  flush_keyboard(test.machine());
  EXPECT_TRUE(test.machine().keyboard().empty());
}

TEST(WaitForMouseButtonRelease, WaitsThroughMovesUntilTheLeftButtonIsUp) {
  TestMachine test;
  platform::toolkit::mouse_initialise(test.machine());
  hold_left_button(test, 5, 5);
  test.script().move(6, 6).move(7, 7).release();
  wait_for_mouse_button_release(test.machine());
  // The release is the last step, so a finished script shows that neither move ended the wait
  // early.
  EXPECT_TRUE(test.script().finished());
}

TEST(WaitForMouseButtonRelease, TheRightButtonIsNotLookedAt) {
  TestMachine test;
  platform::toolkit::mouse_initialise(test.machine());
  // Reported straight to the mouse rather than through the script, which has to stay empty for the
  // check below.
  test.machine().mouse().report({MouseReport::Kind::press, 5, 5, false, true, false});
  // An empty script: a wait would throw.
  EXPECT_NO_THROW(wait_for_mouse_button_release(test.machine()));
}

TEST(WaitForMouseButtonRelease, WithoutADriverReturnsAtOnce) {
  // The left button is pressed and no release is scripted, so only the absence of the driver can
  // end the call.
  TestMachine test({"DOS_MOUSE=0"});
  hold_left_button(test, 5, 5);
  EXPECT_NO_THROW(wait_for_mouse_button_release(test.machine()));  // the script is empty
}

// Off the screen, the driver clamps the pixels (read as signed) to the nearest edge.
TEST(PlaceMousePointer, MovesToTheCellsTopLeftPixelAndKeepsItsVisibility) {
  struct Case {
    int row, column;
    std::uint16_t x, y;
    int shown_row, shown_column;
  };
  // A cell is 8 pixels each way and counts from 1: row 12, column 40 gives y = 11 * 8 = 88 and x =
  // 39 * 8 = 312. Row or column 0 gives -8, which must end at 0; read as unsigned it would be
  // 65528 and land on the opposite edge.
  const std::vector<Case> cases = {{1, 1, 0, 0, 1, 1},        {25, 80, 632, 192, 25, 80},
                                   {12, 40, 312, 88, 12, 40}, {0, 0, 0, 0, 1, 1},
                                   {0, 40, 312, 0, 1, 40},    {12, 0, 0, 88, 12, 1},
                                   {26, 81, 632, 192, 25, 80}};
  for (const bool shown : {true, false}) {
    TestMachine test;
    auto& machine = test.machine();
    platform::toolkit::mouse_initialise(machine);
    if (!shown)
      platform::toolkit::mouse_hide(machine);
    // The cases share one machine, so each move starts from where the last one left the pointer.
    for (const auto& c : cases) {
      place_mouse_pointer(machine, c.row, c.column);
      const auto status = machine.mouse().status();
      EXPECT_EQ(status.cx, c.x) << c.row << ',' << c.column;
      EXPECT_EQ(status.dx, c.y) << c.row << ',' << c.column;
      const auto poll = platform::toolkit::mouse_poll(machine);
      EXPECT_EQ(poll.row, c.shown_row);
      EXPECT_EQ(poll.column, c.shown_column);
      EXPECT_EQ(machine.mouse().pointer_visible(), shown);
    }
  }
}

TEST(PlaceMousePointer, WithoutADriverDoesNothing) {
  TestMachine test({"DOS_MOUSE=0"});
  const int row = test.machine().mouse().pointer_row();
  const int column = test.machine().mouse().pointer_column();
  place_mouse_pointer(test.machine(), 1, 1);
  EXPECT_EQ(test.machine().mouse().pointer_row(), row);
  EXPECT_EQ(test.machine().mouse().pointer_column(), column);
}

TEST(SetBorderColour, SetsTheOverscanColour) {
  TestMachine test;
  set_border_colour(test.machine(), 49);
  EXPECT_EQ(test.screen().border(), 49);
  // Zero is tried after 49, so the check cannot pass merely because the border already was 0.
  set_border_colour(test.machine(), 0);
  EXPECT_EQ(test.screen().border(), 0);
}

TEST(VideoBios, OnlyTheOverscanCallChangesTheScreenAndItReadsBhAlone) {
  platform::Screen screen;
  // BX is 0x3105, so BH holds 0x31 and BL 0x05; the border must take the first and ignore the
  // second.
  platform::video_bios_call(screen, {0x1001, 0x3105, 0, 0});
  EXPECT_EQ(screen.border(), 0x31);
  // These calls carry 7 in BH, so one wrongly handled as the overscan call would turn the border
  // from 0x31 to 7. Two of them share AH = 0x10 with it and differ only in AL.
  for (const std::uint16_t ax : {0x1000, 0x1002, 0x0010, 0x0B00}) {
    platform::video_bios_call(screen, {ax, 0x0700, 0, 0});
    EXPECT_EQ(screen.border(), 0x31) << std::hex << ax;
  }
}
