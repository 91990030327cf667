// `showcase republican-calendar` in tmux, a real terminal, picked with SGR mouse reports as a
// terminal sends them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/showcase_in_tmux.hpp"

using test_support::wait_until;

namespace {

// A test starts with the year list already on the pane, so its first click has something to land
// on. Clicks take 1-based screen cells while `shows` takes a 0-based row: the list's top border,
// checked as row 2, is screen row 3.
class RepublicanCalendarInTmux : public test_support::ShowcaseInTmux {
 protected:
  void SetUp() override {
    ShowcaseInTmux::SetUp();
    // The skip in the base SetUp only returns from that function, so without this check a pane
    // would be started where tmux is missing.
    if (IsSkipped())
      return;
    start("republican-calendar");
    ASSERT_TRUE(shows(2, " ┌─── ANS ────┐")) << "the year list never showed";
  }

  // Whether pane row `row` (0-based) comes to begin with `text`.
  bool shows(int row, const std::string& text) const {
    // Polls because the pane is redrawn some time after a click. The size test guards the index,
    // and `rfind` at position 0 matches a prefix only, so columns further right may hold anything.
    return wait_until([&] {
      const auto rows = session_->rows();
      return static_cast<int>(rows.size()) > row && rows[row].rfind(text, 0) == 0;
    });
  }
};

}  // namespace

TEST_F(RepublicanCalendarInTmux, EighteenBrumaireAnVIIIIsTheNinthOfNovember1799) {
  click(12, 8);  // AN VIII
  ASSERT_TRUE(shows(2, " ┌─── ANS ────┐  ┌────── MOIS ──────┐"));
  click(6, 27);  // Brumaire
  ASSERT_TRUE(shows(2, " ┌─── ANS ────┐  ┌────── MOIS ──────┐  ┌─────────────── JOURS"));
  click(10, 72);  // 18
  const std::vector<std::string> result = {
      " │    AN┌─────────────────────── Date Convertie ───────────────────────┐──┐   │ ",
      " │    AN│                                                              │6 │   │ ",
      " │   AN │                18 Brumaire AN VIII = 09/11/1799              │──┤   │ ",
      " │    AN│                                                              │2 │   │ ",
      " │    AN│                                                              │──┤   │ ",
      " │    AN└──────────────────────────────────────────────────────────────┘8 │   │ ",
  };
  std::vector<std::string> rows;
  EXPECT_TRUE(wait_until([&] {
    rows = session_->rows();
    return rows.size() == 25 &&
           std::vector<std::string>(rows.begin() + 4, rows.begin() + 10) == result;
  })) << testing::PrintToString(rows);

  // The result box waits for a click: until the one below, no status has been written and both
  // output files are empty.
  EXPECT_FALSE(has_ended()) << "still showing the result";
  EXPECT_EQ(printed() + error_output(), "") << "still showing the result";
  click(20, 40);
  expect_end("republican= 18 Brumaire AN VIII\ngregorian=09/11/1799\n", 0);
}

TEST_F(RepublicanCalendarInTmux, CtrlCIsTheWayOutWhileItWaitsForTheMouse) {
  click(12, 8);
  ASSERT_TRUE(shows(2, " ┌─── ANS ────┐  ┌────── MOIS ──────┐"));
  // Status 130 is 128 plus 2, the number of SIGINT, as a shell reports an interrupted command.
  session_->send_keys({"C-c"});
  expect_end("", 130);
}
