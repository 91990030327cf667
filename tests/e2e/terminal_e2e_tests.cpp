// The terminal probe in tmux, a real terminal: what the pane shows, and the pane's terminal
// after each way out (SIGTERM, a run-time error, Ctrl+C, the normal end).
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <sstream>

#include "tests/e2e/tmux_session.hpp"
#include "tests/support/vterm_emulator.hpp"
#include "tests/support/temp_folder.hpp"

using test_support::TmuxSession;
using test_support::wait_until;

namespace {

// The 25 rows of 80 cells that the probe's draw_test_screen prints, written here in UTF-8 where
// the probe uses code page 437 bytes. pane_shows compares whole strings, so trailing spaces count
// and a change to either side needs the same change to the other. Indexes start at 0 where locate
// starts at 1: the box printed at locate(4, 10) begins at index 3, after nine spaces.
const std::vector<std::string> test_screen = {
    "▓                        Mise à jour de la page d'Index                        ▓",
    "                                                                                ",
    "                                                                                ",
    "         ╔══════════╗                                                           ",
    "         ║ éàôç ░▒▓█║                                                           ",
    "         ╚══════════╝                                                           ",
    "                                                                                ",
    "         ┌─┬─┐ ☺☻♥♦♣♠ ↑↓→← ßπ±                                                  ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "▓                              GEDCOM => SYLVANET                              ▓",
};

// Decimal "red,green,blue", such as "85,85,170". Returning a std::string makes EXPECT_EQ compare
// text with the expected literals, not pointers, and a failure prints readable colours.
std::string rgb_text(platform::Rgb c) {
  return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
}

// A test calls start, acts on the pane, then ended_with, then expect_terminal_given_back. That
// order matters: the last check reads files the shell writes after the probe has ended, and only
// ended_with waits for them. The probe, the shell and the test meet through the files in folder_.
class TerminalInTmux : public ::testing::Test {
 protected:
  // A skip here keeps the test body from running, so no test meets a null session_ for want of
  // tmux.
  void SetUp() override {
    if (!TmuxSession::available())
      GTEST_SKIP() << "tmux is not installed";
  }

  std::string file(const char* name) const { return (folder_.path() / name).string(); }

  // The probe in a pane; once it has ended, the shell notes its status, the terminal's
  // settings and whether standard input was left non-blocking. The shell's own messages
  // ("Terminated") go to a file, so the pane shows only what the probe left.
  void start(const std::string& mode, int rows = 25, int columns = 80) {
    const std::string probe = TERMINAL_PROBE;
    // Redirections apply from left to right: descriptor 3 keeps the pane before 2 goes to the
    // "shell" file, and the probe gets the pane back through 2>&3, so its error report is visible.
    // The steps run in order, with the stdin-flags line appended last, which makes "nonblocking"
    // the sign that the status and stty files are complete. The final sleep keeps the pane alive
    // for captures after the probe's end.
    const std::string command =
        "{ COLORTERM=truecolor " + probe + " " + mode + " " + file("ready") + " " + file("keys") +
        " 2>&3; echo exit $? > " + file("status") + "; } 3>&2 2>" + file("shell") + "; stty -a > " +
        file("stty") + "; " + probe + " stdin-flags >> " + file("status") + "; exec sleep 600";
    session_ = std::make_unique<TmuxSession>(rows, columns, command);
    // The newline is written after the pid, so waiting for it rules out a half-written number. A
    // failed ASSERT returns from start only, not from the test; pid_ then stays 0, which
    // signal_started refuses.
    ASSERT_TRUE(wait_until([&] { return folder_.read("ready").find('\n') != std::string::npos; }))
        << "the probe never showed its screen";
    pid_ = std::stoi(folder_.read("ready"));
  }

  // Polls, because the ready file can appear before tmux has processed all that the probe wrote.
  // The number of rows and every trailing space must match.
  bool pane_shows(const std::vector<std::string>& rows) const {
    return wait_until([&] { return session_->rows() == rows; });
  }

  // The probe's exit status, once the shell has noted everything.
  int ended_with() const {
    // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(wait_until([&] {
      return folder_.read("status").find("nonblocking") != std::string::npos;
    })) << "the probe did not end";
    std::istringstream status(folder_.read("status"));
    std::string word;
    // The file reads like "exit 143" then "nonblocking 0": word takes "exit" and code takes 143.
    // With an empty file both reads fail and -1 remains, a status no test expects.
    int code = -1;
    status >> word >> code;
    return code;
  }

  // Call it after ended_with. The added spaces and the replaced newlines let each setting be
  // sought as a whole word: " echo " matches neither "-echo", which means switched off, nor
  // "echoe".
  void expect_terminal_given_back() const {
    std::string stty = " " + folder_.read("stty") + " ";
    std::replace(stty.begin(), stty.end(), '\n', ' ');
    for (const char* setting : {"icanon", "echo", "isig", "icrnl", "opost"}) {
      SCOPED_TRACE(setting);
      EXPECT_NE(stty.find(std::string(" ") + setting + " "), std::string::npos) << stty;
    }
    EXPECT_NE(folder_.read("status").find("nonblocking 0"), std::string::npos);
    EXPECT_EQ(session_->format("#{mouse_any_flag}"), "0");
    EXPECT_EQ(session_->format("#{mouse_sgr_flag}"), "0");
    EXPECT_EQ(session_->format("#{cursor_flag}"), "1");
  }

  // What the pane shows, colours included, as libvterm reads tmux's account of it.
  std::unique_ptr<test_support::VtermEmulator> pane_colours(int rows, int columns) const {
    // A new emulator for each capture, so no colour or cursor position is left from an earlier
    // one.
    auto vt = std::make_unique<test_support::VtermEmulator>(rows, columns);
    std::string text = session_->capture_with_attributes();
    // Rows end in "\n"; the last one must not scroll the emulator.
    if (!text.empty() && text.back() == '\n')
      text.pop_back();
    // A bare "\n" would move the emulator down without going back to the first column. After the
    // replacement the newline sits at at + 1, so the search resumes at at + 2; from at it would
    // find the same newline for ever. "a\nb" is changed at 1 and searched again from 3.
    for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2)
      text.replace(at, 1, "\r\n");
    vt->feed(text);
    return vt;
  }

  // Declared before session_ and so destroyed after it: the tmux server is stopped while the
  // folder its shell writes to still exists.
  test_support::TempFolder folder_;
  std::unique_ptr<TmuxSession> session_;
  pid_t pid_ = 0;
};

}  // namespace

TEST_F(TerminalInTmux, ShowsTheTestScreenAndGivesTheTerminalBackAfterSigterm) {
  start("draw");
  EXPECT_TRUE(pane_shows(test_screen));
  EXPECT_EQ(session_->format("#{mouse_any_flag}"), "1");
  EXPECT_EQ(session_->format("#{mouse_sgr_flag}"), "1");

  // Captured once, without polling, which works because pane_shows has already waited for the
  // finished screen.
  const auto vt = pane_colours(25, 80);
  // Positions are 0-based, one less than in the probe's locate calls: {4, 12} is the fourth cell
  // of the text printed at locate(5, 10), the "à" inside the box.
  struct Expected {
    int row, column;
    const char *foreground, *background;
    bool blink;
  };
  const Expected cells[] = {
      {0, 10, "85,85,170", "170,170,170", true},  // status bar: 9 (colour value 49) blinking on 7
      {24, 10, "0,0,0", "170,170,170", false},    // title bar: 0 on 7
      {4, 12, "255,255,255", "0,85,255", false},  // 15 on 6 (colour value 25)
      {7, 10, "85,0,85", "0,170,170", false},     // 8 (colour value 40) on 3
      {12, 40, "170,170,170", "0,0,85", false},   // cleared in 7 on 1 (colour value 8)
  };
  for (const Expected& e : cells) {
    SCOPED_TRACE(std::to_string(e.row) + "," + std::to_string(e.column));
    const auto cell = vt->cell(e.row, e.column);
    EXPECT_EQ(rgb_text(cell.foreground), e.foreground);
    EXPECT_EQ(rgb_text(cell.background), e.background);
    EXPECT_EQ(cell.blink, e.blink);
  }

  ASSERT_TRUE(test_support::signal_started(pid_, SIGTERM)) << "the probe never started";
  // The status for an end by signal is 128 plus the signal's number, here 128 + 15 = 143.
  EXPECT_EQ(ended_with(), 128 + SIGTERM);
  expect_terminal_given_back();
  EXPECT_EQ(session_->rows(), test_screen) << "the screen's content stays";
}

TEST_F(TerminalInTmux, RunTimeErrorIsReportedBelowTheScreenLeftVisible) {
  start("error");
  EXPECT_EQ(ended_with(), 61);
  expect_terminal_given_back();
  // The report goes on the line below the screen, and the shell's cursor below that: the
  // screen moved up two lines.
  const auto rows = session_->rows();
  // Must stop the test on a wrong size, because the lines below index up to rows[23]. Rows 0 to 22
  // are compared with rows 2 to 24 of the drawn screen.
  ASSERT_EQ(rows.size(), 25u);
  for (int row = 0; row < 23; ++row) EXPECT_EQ(rows[row], test_screen[row + 2]) << row;
  EXPECT_EQ(rows[23], "Disk full");
}

TEST_F(TerminalInTmux, CtrlCEndsTheProgramWithTheStatusOfSigint) {
  start("draw");
  // Typed as a key in the pane, not sent with kill, so the path from the terminal to the program
  // is tested too; 130 is 128 + 2, the number of SIGINT.
  session_->send_keys({"C-c"});
  EXPECT_EQ(ended_with(), 130);
  expect_terminal_given_back();
}

TEST_F(TerminalInTmux, KeysTmuxSendsReachTheProgram) {
  start("keys");
  session_->send_keys({"Up", "Down", "Left", "Right", "Home", "End", "PPage", "NPage", "IC", "DC",
                       "BSpace", "Tab", "BTab", "Enter", "Space"});
  // Literal, so tmux types the text and does not look it up as key names. The log shows "é" as
  // 130, its code page 437 number.
  session_->send_keys({"é", "a"}, true);
  session_->send_keys({"Escape"});
  // The log must show the escape before q is typed: an escape byte closely followed by a character
  // can be read as one key combination.
  ASSERT_TRUE(wait_until([&] { return folder_.read("keys").find("escape") != std::string::npos; }));
  session_->send_keys({"q"});
  EXPECT_EQ(ended_with(), 0);
  // The last entry is q itself (113), because the probe logs a key before testing whether it ends
  // the run.
  EXPECT_EQ(folder_.read("keys"),
            "up\ndown\nleft\nright\nhome\nend\npage_up\npage_down\ninsert\ndelete\n"
            "backspace\ntab\nshift_tab\nenter\nspace\ncharacter 130\ncharacter 97\nescape\n"
            "character 113\n");
  expect_terminal_given_back();
}

TEST_F(TerminalInTmux, LargerPaneCentresTheScreenInTheBorderColour) {
  start("draw");
  ASSERT_TRUE(pane_shows(test_screen));
  session_->resize(31, 100);
  // The 25 x 80 screen in 31 x 100 leaves (31 - 25) / 2 = 3 rows above and below and (100 - 80) /
  // 2 = 10 columns on each side.
  std::vector<std::string> centred(31, std::string(100, ' '));
  for (int row = 0; row < 25; ++row)
    centred[3 + row] = std::string(10, ' ') + test_screen[row] + std::string(10, ' ');
  EXPECT_TRUE(pane_shows(centred));
  const auto vt = pane_colours(31, 100);
  // Two outer corners of the pane, then the cells diagonally next to the screen's own corners: the
  // screen covers rows 3 to 27 and columns 10 to 89, so {3, 9} and {27, 90} are just outside it.
  for (const auto& [row, column] : {std::pair{0, 0}, {30, 99}, {3, 9}, {27, 90}}) {
    SCOPED_TRACE(std::to_string(row) + "," + std::to_string(column));
    EXPECT_EQ(rgb_text(vt->cell(row, column).background), "85,85,170");  // colour value 49
  }
  // Pane cell (3, 20) is the screen's (0, 10), in the top bar, so the border colour has stopped at
  // the screen's edge.
  EXPECT_EQ(rgb_text(vt->cell(3, 20).background), "170,170,170");
  session_->send_keys({"q"});
  EXPECT_EQ(ended_with(), 0);
  expect_terminal_given_back();
}
