/*
 * Exercises the keyboard buffer, the mouse driver and the fake clock directly, without a machine
 * or terminal around them. Keys are pushed in and read back in order; mouse reports go in with
 * cells counted from 1 and come out as registers in steps of 8 from 0. Several mouse checks depend
 * on the order of calls, since reading the status or showing the pointer changes what later calls
 * return.
 */
#include <gtest/gtest.h>

#include "platform/clock.hpp"
#include "platform/keyboard.hpp"
#include "platform/mouse.hpp"

using namespace platform;

TEST(Keyboard, ReadsInOrderWithoutWaitingAndDropsPastTheBuffer) {
  Keyboard keyboard;
  EXPECT_FALSE(keyboard.read_key());
  // Pushes more keys than the buffer holds. The loop below finds the earliest ones in order, so it
  // is the later ones that are lost.
  for (int i = 0; i < 20; ++i) keyboard.push(Key::typed(static_cast<std::uint8_t>('a' + i)));
  int read = 0;
  while (auto key = keyboard.read_key()) {
    EXPECT_EQ(key->character, 'a' + read);
    ++read;
  }
  EXPECT_EQ(read, static_cast<int>(Keyboard::capacity));
}

TEST(Keyboard, InkeyForms) {
  EXPECT_EQ(Key::named(KeyName::enter).inkey(), "\r");
  // The length is given because the text starts with a zero byte, which would otherwise make it
  // empty.
  EXPECT_EQ(Key::named(KeyName::up).inkey(), std::string("\0H", 2));
  EXPECT_EQ(Key::named(KeyName::shift_tab).inkey(), std::string("\0\x0F", 2));
  EXPECT_EQ(Key::typed(' ').name, KeyName::space);
  EXPECT_EQ(Key::typed(0x82).inkey(), "\x82");
}

namespace {
MouseReport at(int row, int column, bool left, MouseReport::Kind kind = MouseReport::Kind::motion) {
  return MouseReport{kind, row, column, left, false, false};
}
}  // namespace

TEST(MouseDriver, CellGridAndSetPosition) {
  MouseDriver mouse(true);
  EXPECT_EQ(mouse.reset().ax, 0xFFFF);
  mouse.report(at(10, 20, false));
  MouseRegisters s = mouse.status();
  // Column 20 is 19 cells from the left edge, 19 * 8 = 152, and row 10 gives 9 * 8 = 72.
  EXPECT_EQ(s.cx, 8 * 19);
  EXPECT_EQ(s.dx, 8 * 9);
  mouse.set_position(0, 0);
  EXPECT_EQ(mouse.pointer_row(), 1);
  EXPECT_EQ(mouse.pointer_column(), 1);
}

TEST(MouseDriver, ReportAtTheSameCellKeepsThePointerWhereTheProgramPutIt) {
  MouseDriver mouse(true);
  mouse.reset();
  mouse.report(at(10, 20, true, MouseReport::Kind::press));
  mouse.set_position(0, 0);
  mouse.report(at(10, 20, false, MouseReport::Kind::release));
  mouse.report(at(10, 20, true, MouseReport::Kind::press));
  EXPECT_EQ(mouse.pointer_row(), 1);
  mouse.report(at(11, 20, true));
  EXPECT_EQ(mouse.pointer_row(), 11);
}

TEST(MouseDriver, AQuickClickIsSeenByTheNextStatusAndAMissedReleaseEndsAtTheNextReport) {
  MouseDriver mouse(true);
  mouse.reset();
  mouse.report(at(3, 3, true, MouseReport::Kind::press));
  mouse.report(at(3, 3, false, MouseReport::Kind::release));
  // The press is kept until a status call has seen it, so the first call shows bit 0, the left
  // button, and the second does not.
  EXPECT_EQ(mouse.status().bx & 1, 1);
  EXPECT_EQ(mouse.status().bx & 1, 0);
  mouse.report(at(3, 3, true, MouseReport::Kind::press));
  // Uses up the remembered press. Without this call the status below would still show it.
  mouse.status();
  // Let go outside the window: the next motion report shows the button up.
  mouse.report(at(4, 3, false));
  EXPECT_EQ(mouse.status().bx, 0);
}

TEST(MouseDriver, ShowAndHideNestAndNothingHappensWithoutADriver) {
  MouseDriver mouse(true);
  mouse.reset();
  EXPECT_FALSE(mouse.pointer_visible());
  mouse.show();
  EXPECT_TRUE(mouse.pointer_visible());
  mouse.hide();
  mouse.hide();
  // One show against two hides leaves the pointer hidden.
  mouse.show();
  EXPECT_FALSE(mouse.pointer_visible());
  MouseDriver none(false);
  EXPECT_EQ(none.reset().ax, 0);
  none.show();
  none.report(at(5, 5, true, MouseReport::Kind::press));
  EXPECT_FALSE(none.pointer_visible());
  EXPECT_EQ(none.status().bx, 0);
  MouseRegisters in{3, 7, 8, 9};
  EXPECT_EQ(none.request(in).bx, 7) << "registers come back as given";
}

TEST(FakeClock, StandsStillAndWrapsAtMidnight) {
  FakeClock clock(Date{1999, 11, 5}, 86399.9);
  EXPECT_FLOAT_EQ(clock.seconds_since_midnight(), 86399.9f);
  clock.advance(0.2);
  EXPECT_NEAR(clock.seconds_since_midnight(), 0.1f, 1e-3);
  // Passing midnight brings the seconds back to about 0.1 but leaves the date as it was set.
  EXPECT_EQ(clock.today(), (Date{1999, 11, 5}));
}
