/*
 * Checks an alert box whose corners are given relative to the interior of the open window. The
 * call converts the corners to screen positions in the caller's own variables, then shows the box
 * and returns the number of the chosen button. Without a window it leaves the corners alone and
 * returns 0, and a box that does not fit also returns 0, but with its corners already converted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/toolkit/toolkit.hpp"
#include "tests/support/test_machine.hpp"
#include "tool_library/window_relative_alert.hpp"

using platform::KeyName;
using tool_library::window_relative_alert;

namespace {

constexpr int centred = 4;

struct Place {
  int row1, column1, row2, column2;
  friend bool operator==(const Place&, const Place&) = default;
};

// The four fields of place are read and overwritten by the call, so a test can compare them
// afterwards.
std::int16_t alert(test_support::TestMachine& test, Place& place) {
  return window_relative_alert(test.machine(), centred, "|Message", place.row1, place.column1,
                               place.row2, place.column2, "Oui", "Non", "", "Titre");
}

TEST(WindowRelativeAlert, CornersAreWindowRowsAndColumnsAndComeBackAsScreenOnes) {
  test_support::TestMachine test;
  // A window whose interior starts at screen row 5, column 11.
  ASSERT_TRUE(test.machine().toolkit().open_window(1, {.interior = {5, 11, 22, 75}}));
  // Window position 1 is the interior's first cell, so rows gain 5 - 1 = 4 and columns 11 - 1 =
  // 10: row 5 becomes 9, and column 52 becomes 62.
  Place place{5, 9, 13, 52};
  std::vector<std::string> shown;
  // The rows are copied before Tab moves the focus, so the picture still marks the first button
  // although the answer is 2.
  test.script()
      .then([&] { shown = test.rows(8, 18, 18, 63); })
      .key(KeyName::tab)
      .key(KeyName::enter);
  EXPECT_EQ(alert(test, place), 2);
  EXPECT_EQ(place, (Place{9, 19, 17, 62}));
  // Interior rows 9 to 17 and columns 19 to 62, inside its frame.
  const std::vector<std::string> expected = {
      "╔[■]═══════════════ Titre ═══════════════════╗",
      "║                                            ║",
      "║                   Message                  ║",
      "║                                            ║",
      "║                                            ║",
      "║                                            ║",
      "║                                            ║",
      "║                                            ║",
      "╟────────────────────────────────────────────╢",
      "║          [►Oui◄]          [ Non ]          ║",
      "╚════════════════════════════════════════════╝",
  };
  EXPECT_EQ(shown, expected);
}

TEST(WindowRelativeAlert, WithNoWindowOpenShowsNothingAndAnswersZero) {
  test_support::TestMachine test;  // an empty script: any wait would throw
  const auto before = test.rows(1, 25);
  Place place{5, 9, 13, 52};
  EXPECT_EQ(alert(test, place), 0);
  EXPECT_EQ(place, (Place{5, 9, 13, 52}));
  EXPECT_EQ(test.rows(1, 25), before);
}

TEST(WindowRelativeAlert, ABoxOffTheScreenAnswersZero) {
  test_support::TestMachine test;
  ASSERT_TRUE(test.machine().toolkit().open_window(1, {.interior = {5, 11, 22, 75}}));
  Place place{5, 60, 9, 80};  // screen columns 70 to 90
  EXPECT_EQ(alert(test, place), 0);
  // The conversion happens before the box is refused, so a caller cannot reuse these corners as
  // window positions.
  EXPECT_EQ(place, (Place{9, 70, 13, 90}));
}

}  // namespace
