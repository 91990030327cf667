// `showcase republican-calendar` in tmux, a real terminal, picked with SGR mouse reports as a
// terminal sends them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/tmux_session.hpp"
#include "tests/support/temp_folder.hpp"

using test_support::TmuxSession;
using test_support::wait_until;

namespace {

class RepublicanCalendarInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available())
      GTEST_SKIP() << "tmux is not installed";
    const std::string results = (folder_.path() / "results").string();
    // The results and the exit status go to a file; the pane keeps what the showcase left.
    session_ = std::make_unique<TmuxSession>(25, 80,
                                             std::string(SHOWCASE) + " republican-calendar > " +
                                                 results + " 2>&1; echo status $? >> " + results +
                                                 "; exec sleep 600");
    ASSERT_TRUE(shows(2, " ┌─── ANS ────┐")) << "the year list never showed";
  }

  // Whether pane row `row` (0-based) comes to begin with `text`.
  bool shows(int row, const std::string& text) const {
    return wait_until([&] {
      const auto rows = session_->rows();
      return static_cast<int>(rows.size()) > row && rows[row].rfind(text, 0) == 0;
    });
  }

  // A left press and its release where a terminal with SGR mouse reporting sends them.
  void click(int row, int column) const {
    const std::string cell = std::to_string(column) + ";" + std::to_string(row);
    session_->send_keys({"\x1b[<0;" + cell + "M\x1b[<0;" + cell + "m"}, true);
  }

  std::string results() const { return folder_.read("results"); }
  bool ended() const {
    return wait_until([&] { return results().find("status") != std::string::npos; });
  }

  test_support::TempFolder folder_;
  std::unique_ptr<TmuxSession> session_;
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

  EXPECT_EQ(results(), "") << "still showing the result";
  click(20, 40);
  ASSERT_TRUE(ended());
  EXPECT_EQ(results(), "republican= 18 Brumaire AN VIII\ngregorian=09/11/1799\nstatus 0\n");
}

TEST_F(RepublicanCalendarInTmux, CtrlCIsTheWayOutWhileItWaitsForTheMouse) {
  click(12, 8);
  ASSERT_TRUE(shows(2, " ┌─── ANS ────┐  ┌────── MOIS ──────┐"));
  session_->send_keys({"C-c"});
  ASSERT_TRUE(ended());
  EXPECT_EQ(results(), "status 130\n");
}
