/*
 * Runs the toolkit set-up and then the frame drawing on a test machine, and checks what is left on
 * the screen, in the palette, at the mouse pointer and in the toolkit's tables. Most tests go
 * through the same two calls in the same order and then read the machine's state back. Some first
 * put something in the way, such as old text or an open window, to show that it is removed.
 */
#include <gtest/gtest.h>

#include "index_updater/screen_frame.hpp"
#include "platform/toolkit/mouse_layer.hpp"
#include "platform/toolkit/toolkit.hpp"
#include "tests/support/frame_rows.hpp"
#include "tests/support/test_machine.hpp"

using frame_rows::status_bar;
using frame_rows::title_bar;
using platform::Rgb;
using test_support::TestMachine;

namespace {

// Blink bit 128, plus background 7 times 16, plus foreground 9: 128 + 112 + 9 = 249.
constexpr std::uint8_t status_attribute = 249;  // 9 blinking on 7
constexpr std::uint8_t title_attribute = 112;   // 0 on 7

void start(TestMachine& test) {
  index_updater::set_up_toolkit(test.machine());
  index_updater::draw_screen_frame(test.machine());
}

void expect_row_attribute(TestMachine& test, int row, std::uint8_t attribute) {
  for (int column = 1; column <= 80; ++column)
    EXPECT_EQ(test.machine().screen().cell(row, column).attribute, attribute)
        << "row " << row << " column " << column;
}

// Rows 2 to 24 are compared as text only, so their colours are not checked here.
void expect_frame(TestMachine& test) {
  EXPECT_EQ(test.row(1), status_bar);
  EXPECT_EQ(test.row(25), title_bar);
  expect_row_attribute(test, 1, status_attribute);
  expect_row_attribute(test, 25, title_attribute);
  const std::string blank(80, ' ');
  for (int row = 2; row <= 24; ++row) EXPECT_EQ(test.row(row), blank) << "row " << row;
}

}  // namespace

TEST(ScreenFrame, BarsOnLinesOneAndTwentyFiveWithTheRestBlank) {
  TestMachine test;
  // Something on the screen before, which the frame must clear away.
  test.screen().put_text(12, 10, "left over", 0x1F);
  start(test);
  expect_frame(test);
}

TEST(ScreenFrame, PaletteAndBorderShowTheProgramsColours) {
  TestMachine test;
  start(test);
  const auto& screen = test.screen();
  struct Case {
    int attribute;
    Rgb rgb;
  };
  const Case cases[] = {
      {8, {85, 0, 85}}, {6, {0, 85, 255}}, {9, {85, 85, 170}},
      {1, {0, 0, 85}},  {0, {0, 0, 0}},    {7, {170, 170, 170}},
  };
  for (const Case& c : cases) EXPECT_EQ(screen.rgb(c.attribute), c.rgb) << c.attribute;
  // An EGA colour value adds 85 for bits 32, 16, 8 and 170 for bits 4, 2, 1, to red, green and
  // blue. So 49 = 32 + 16 + 1 gives 85, 85, 170, the same colour as attribute 9.
  EXPECT_EQ(screen.border(), 49);
  EXPECT_EQ(screen.border_rgb(), (Rgb{85, 85, 170}));
}

TEST(ScreenFrame, PointerShownByTheResetThenPlacedTopLeftAndHidden) {
  TestMachine test;
  start(test);
  auto& mouse = test.machine().mouse();
  EXPECT_FALSE(mouse.pointer_visible());
  EXPECT_EQ(mouse.pointer_row(), 1);
  EXPECT_EQ(mouse.pointer_column(), 1);
  // The driver counts hides: one show undoes the frame's one hide only if the set-up showed it.
  platform::toolkit::mouse_show(test.machine());
  EXPECT_TRUE(mouse.pointer_visible());
}

TEST(ScreenFrame, WithoutAMouseDriverTheFrameIsTheSame) {
  TestMachine test({"DOS_MOUSE=0"});
  start(test);
  expect_frame(test);
  EXPECT_FALSE(test.machine().mouse().pointer_visible());
}

TEST(ScreenFrame, SetUpEmptiesTheToolkitTables) {
  TestMachine test;
  auto& toolkit = test.machine().toolkit();
  platform::toolkit::WindowSpec spec;
  spec.interior = {5, 5, 10, 30};
  // Asserted, because if the window or button failed to open, the checks after the set-up would
  // pass without proving anything.
  ASSERT_TRUE(toolkit.open_window(1, spec));
  ASSERT_TRUE(toolkit.open_button(1, 1, "OK", {1, 1, 1, 6}, platform::toolkit::ButtonKind::push));
  start(test);
  EXPECT_EQ(toolkit.windows_open(), 0);
  EXPECT_EQ(toolkit.free_window_handle(), 1);
  EXPECT_EQ(toolkit.current_window(), 0);
}
