// `showcase alert` in tmux, a real terminal, answered by keys and by the terminal's SGR mouse
// reports: what it prints and how it exits.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/e2e/tmux_session.hpp"
#include "tests/support/temp_folder.hpp"

using test_support::TmuxSession;
using test_support::wait_until;

namespace {

// The box of this command sits on screen rows 9 to 15 (buttons on row 14) and columns 19
// to 60: "Imprimante" 21-34, "Fichier" 36-46, "Annuler" 48-58, the close box 20-22.
const std::string alert_arguments =
    "alert '|P\xC3\xA9riph\xC3\xA9rique de sortie' Imprimante Fichier Annuler --title Sortie";

// A press and a release of the left button as the terminal reports them (SGR, 1-based).
std::vector<std::string> sgr_click(int row, int column) {
  const std::string at = "0;" + std::to_string(column) + ";" + std::to_string(row);
  return {"\x1b[<" + at + "M", "\x1b[<" + at + "m"};
}
std::string sgr_drag_to(int row, int column) {
  return "\x1b[<32;" + std::to_string(column) + ";" + std::to_string(row) + "M";
}

class ShowcaseAlertInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available())
      GTEST_SKIP() << "tmux is not installed";
    const std::string command = "COLORTERM=truecolor " + std::string(SHOWCASE) + " " +
                                alert_arguments + " > " + file("out") + " 2> " + file("err") +
                                "; echo $? > " + file("status") + "; exec sleep 600";
    session_ = std::make_unique<TmuxSession>(25, 80, command);
    ASSERT_TRUE(wait_until([&] {
      return session_->rows().at(10).find("sortie") != std::string::npos;
    })) << "the alert box never showed";
  }

  std::string file(const char* name) const { return (folder_.path() / name).string(); }
  // What the showcase printed and its exit status, once it has ended.
  void expect_end(const std::string& printed, int status) const {
    ASSERT_TRUE(wait_until([&] { return folder_.read("status").find('\n') != std::string::npos; }))
        << "the showcase did not end";
    EXPECT_EQ(folder_.read("out"), printed);
    EXPECT_EQ(folder_.read("status"), std::to_string(status) + "\n");
    EXPECT_EQ(folder_.read("err"), "");
  }
  void click(int row, int column) const {
    for (const auto& report : sgr_click(row, column)) session_->send_keys({report}, true);
  }

  test_support::TempFolder folder_;
  std::unique_ptr<TmuxSession> session_;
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
  session_->send_keys({"\x1b[<0;40;9M"}, true);
  session_->send_keys({sgr_drag_to(5, 30)}, true);
  session_->send_keys({"\x1b[<0;30;5m"}, true);
  const std::string moved_top =
      "▒▒▒▒▒▒▒▒╔[■]═════════════ Sortie ════════════════╗▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒";
  ASSERT_TRUE(wait_until([&] { return session_->rows().at(4) == moved_top; }))
      << session_->rows().at(4);
  click(10, 42);  // "Annuler", four rows up and ten columns left: 38 to 48
  expect_end("answer=3\n", 0);
}
