// `showcase alert` in tmux, a real terminal, answered by keys and by the terminal's SGR mouse
// reports: what it prints and how it exits.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/e2e/showcase_in_tmux.hpp"

using test_support::sgr_report;
using test_support::wait_until;

namespace {

// The box of this command sits on screen rows 9 to 15 (buttons on row 14) and columns 19
// to 60: "Imprimante" 21-34, "Fichier" 36-46, "Annuler" 48-58, the close box 20-22.
const std::string alert_arguments =
    "alert '|P\xC3\xA9riph\xC3\xA9rique de sortie' Imprimante Fichier Annuler --title Sortie";

class ShowcaseAlertInTmux : public test_support::ShowcaseInTmux {
 protected:
  void SetUp() override {
    ShowcaseInTmux::SetUp();
    if (IsSkipped())
      return;
    start(alert_arguments, "COLORTERM=truecolor");
    ASSERT_TRUE(wait_until([&] {
      return session_->rows().at(10).find("sortie") != std::string::npos;
    })) << "the alert box never showed";
  }
};

}  // namespace

TEST_F(ShowcaseAlertInTmux, ShowsTheBoxOverTheDesktop) {
  const std::vector<std::string> rows = session_->rows();
  EXPECT_EQ(rows.at(8).substr(rows.at(8).find("\u2554")),
            "╔[■]═════════════ Sortie ════════════════╗▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒");
  EXPECT_EQ(rows.at(13),
            "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║ [►Imprimante◄] [ Fichier ] [ Annuler ] ║▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒");
  session_->send_keys({"Enter"});
  expect_end("answer=1\n", 0);
}

TEST_F(ShowcaseAlertInTmux, AnswersByKeys) {
  session_->send_keys({"Tab"});
  ASSERT_TRUE(
      wait_until([&] { return session_->rows().at(13).find("[►Fichier◄]") != std::string::npos; }));
  session_->send_keys({"BTab", "BTab", "Enter"});
  expect_end("answer=3\n", 0);
}

TEST_F(ShowcaseAlertInTmux, EscapeCancels) {
  session_->send_keys({"Escape"});
  expect_end("answer=0\n", 1);
}

TEST_F(ShowcaseAlertInTmux, AnswersByAClickOnAButton) {
  click(14, 40);
  expect_end("answer=2\n", 0);
}

TEST_F(ShowcaseAlertInTmux, TheCloseBoxCancels) {
  click(9, 21);
  expect_end("answer=0\n", 1);
}

TEST_F(ShowcaseAlertInTmux, DraggedByItsTitleItStillAnswersAtItsNewPlace) {
  session_->send_keys({sgr_report(0, 9, 40, 'M')}, true);
  session_->send_keys({sgr_report(32, 5, 30, 'M')}, true);
  session_->send_keys({sgr_report(0, 5, 30, 'm')}, true);
  const std::string moved_top =
      "▒▒▒▒▒▒▒▒╔[■]═════════════ Sortie ════════════════╗▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒";
  ASSERT_TRUE(wait_until([&] { return session_->rows().at(4) == moved_top; }))
      << session_->rows().at(4);
  click(10, 42);  // "Annuler", four rows up and ten columns left: 38 to 48
  expect_end("answer=3\n", 0);
}

namespace {
std::string without_trailing_blanks(std::string row) {
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

// Whether the box's focused OK button is on the pane.
bool shows_the_ok_button(const test_support::TmuxSession& pane) {
  const auto rows = pane.rows();
  return std::any_of(rows.begin(), rows.end(), [](const std::string& row) {
    return row.find("[\u25baOK\u25c4]") != std::string::npos;
  });
}
}  // namespace

// The dialog draws on the alternate screen: once it ends, the shell's screen is back as it was,
// and the results are printed on it, below what was there.
TEST(ShowcaseOnTheAlternateScreen, TheShellsScreenComesBackWithTheResultBelowIt) {
  if (!test_support::TmuxSession::available())
    GTEST_SKIP() << "tmux is not installed";
  test_support::TmuxSession pane(25, 80,
                                 std::string("echo 'printed before'; ") + SHOWCASE +
                                     " alert '|Message' OK; echo \"[exit $?]\"; exec sleep 600");
  ASSERT_TRUE(wait_until([&] { return shows_the_ok_button(pane); }))
      << "the alert box never showed";
  pane.send_keys({"Enter"});
  ASSERT_TRUE(wait_until([&] { return without_trailing_blanks(pane.rows().at(2)) == "[exit 0]"; }));
  const auto rows = pane.rows();
  EXPECT_EQ(without_trailing_blanks(rows.at(0)), "printed before");
  EXPECT_EQ(without_trailing_blanks(rows.at(1)), "answer=1");
  for (std::size_t row = 3; row < rows.size(); ++row)
    EXPECT_EQ(without_trailing_blanks(rows[row]), "") << "row " << row;
}

// Run from a terminal with its standard output closed: the answer cannot be printed, which is
// a failure the run says, not a result. (The terminal the dialog opens must not take the closed
// stream's place and receive the answer either.)
TEST(ShowcaseOnTheAlternateScreen, AnAnswerThatCannotBePrintedIsAFailure) {
  if (!test_support::TmuxSession::available())
    GTEST_SKIP() << "tmux is not installed";
  const test_support::TempFolder folder;
  const std::string err = (folder.path() / "err").string(),
                    status = (folder.path() / "status").string();
  test_support::TmuxSession pane(25, 80,
                                 std::string(SHOWCASE) + " alert '|Message' OK Non >&- 2> " + err +
                                     "; echo $? > " + status + "; exec sleep 600");
  ASSERT_TRUE(wait_until([&] { return shows_the_ok_button(pane); }))
      << "the alert box never showed";
  pane.send_keys({"Enter"});
  ASSERT_TRUE(wait_until([&] { return folder.read("status").find('\n') != std::string::npos; }));
  EXPECT_EQ(folder.read("status"), "9\n");
  EXPECT_EQ(folder.read("err"),
            "showcase: cannot write the results to standard output: Bad file descriptor\n");
  for (const auto& row : pane.rows()) EXPECT_EQ(row.find("answer="), std::string::npos) << row;
}
