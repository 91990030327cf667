// The real showcase with a dialog waiting, in tmux (a real terminal), when things go wrong
// around it: killed by an ending signal or a crash, stopped and continued, its terminal lost,
// started in a terminal smaller than the screen or with too few file descriptors, resized while
// the dialog is open. The terminal must come back as it was found, and no key or click may be
// lost.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "tests/e2e/showcase_in_tmux.hpp"
#include "tests/e2e/terminal_given_back.hpp"
#include "tests/e2e/tmux_session.hpp"
#include "tests/support/no_descriptor_left.hpp"

using test_support::TmuxSession;
using test_support::wait_until;

namespace {

// `showcase alert "|Message" Oui Non Annuler`: the box covers screen rows 9 to 15 and columns
// 24 to 54 of the desktop (shaded); its buttons stand on row 14, "Non" in columns 34-40.
const std::string alert_command = "alert \"|Message\" Oui Non Annuler";
constexpr int button_row = 14;
constexpr int non_column = 37;

std::string repeated(const std::string& glyph, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += glyph;
  return text;
}
std::string shade(int count) {
  return repeated("\u2592", count);  // ▒
}
const std::string box_top_row =
    shade(23) + "\u2554[\u25a0]" + repeated("\u2550", 26) + "\u2557" + shade(26);  // ╔[■]═══╗
std::string button_row_focused_on(const std::string& label) {
  std::string buttons = "\u2551 [ Oui ] [ Non ] [ Annuler ] \u2551";  // ║ ... ║
  const auto at = buttons.find("[ " + label + " ]");
  buttons.replace(at, label.size() + 4, "[\u25ba" + label + "\u25c4]");  // [►Non◄]
  return shade(23) + buttons + shade(26);
}

// The first `columns` characters of a row of single-width characters (UTF-8).
std::string first_columns(const std::string& row, int columns) {
  std::size_t at = 0;
  for (int n = 0; n < columns && at < row.size(); ++n) {
    ++at;  // the character's first byte, then its continuation bytes
    while (at < row.size() && (static_cast<unsigned char>(row[at]) & 0xC0) == 0x80) ++at;
  }
  return row.substr(0, at);
}

// What the shell printed before the showcase started.
constexpr const char* shell_line = "printed-before-the-dialog";

class DialogInTmux : public test_support::ShowcaseInTmux {
 protected:
  // The alert's shell line: its pid noted by the shell that becomes it, the shell's own messages
  // ("Terminated") in a file, so the pane keeps only what the showcase left. No core files: some
  // of the signals below dump one.
  std::string alert_line() const {
    const std::string prefix = "echo " + std::string(shell_line) + "; ulimit -c 0; exec 2> " +
                               file("shell") + "; sh -c 'echo $$ > " + file("pid") +
                               "; COLORTERM=truecolor exec \"$0\" \"$@\"'";
    return run_line(alert_command, prefix);
  }
  void start(int rows, int columns) {
    open_pane(alert_line() + "; exec sleep 600", rows, columns);
    await_alert();
  }
  void start_with_box_shown(int rows, int columns) {
    start(rows, columns);
    await_box();
  }
  // Mouse reporting comes on once the terminal is in raw mode, ready for keys.
  void await_alert() {
    ASSERT_TRUE(wait_until([&] { return session_->format("#{mouse_sgr_flag}") == "1"; }))
        << "the showcase never took the terminal";
    ASSERT_TRUE(wait_until([&] { return folder_.read("pid").find('\n') != std::string::npos; }));
    pid_ = std::stoi(folder_.read("pid"));
  }
  void await_box() const {
    ASSERT_TRUE(wait_until([&] { return shows("[\u25baOui\u25c4]"); }))
        << "the alert box never showed";
  }

  bool shows(const std::string& text) const {
    const auto rows = session_->rows();
    return std::any_of(rows.begin(), rows.end(),
                       [&](const std::string& row) { return row.find(text) != std::string::npos; });
  }

  // The showcase's exit status, once it has ended.
  int ended_with() const {
    EXPECT_TRUE(ended()) << "the showcase did not end";
    return has_ended() ? std::stoi(status()) : -1;
  }

  void expect_terminal_given_back() const { test_support::expect_terminal_given_back(*session_); }

  // The showcase ended normally with the button chosen, and gave the terminal back.
  void expect_answered(int button) const {
    expect_end("answer=" + std::to_string(button) + "\n", 0);
    expect_terminal_given_back();
  }

  pid_t pid_ = 0;
};

// The state letter of a process ('T' when stopped), or 0 once it is gone.
char process_state(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const auto after_name = text.rfind(") ");
  return after_name == std::string::npos ? 0 : text.at(after_name + 2);
}

// A signal sent to the dialog, by name.
struct SignalCase {
  const char* name;
  int signal;
  bool crash;  // a sanitizer build reports a crash itself and exits with a status of its own
};

void PrintTo(const SignalCase& ending, std::ostream* out) {
  *out << ending.name;
}

class DialogEndedBySignal : public DialogInTmux,
                            public ::testing::WithParamInterface<SignalCase> {};

}  // namespace

TEST_P(DialogEndedBySignal, GivesTheTerminalAndTheShellsScreenBack) {
  ASSERT_NO_FATAL_FAILURE(start_with_box_shown(25, 80));
  ASSERT_TRUE(test_support::signal_started(pid_, GetParam().signal))
      << "the showcase never started";
  const int status = ended_with();
  if (GetParam().crash)
    EXPECT_NE(status, 0);
  else
    EXPECT_EQ(status, 128 + GetParam().signal);
  expect_terminal_given_back();
  EXPECT_TRUE(shows(shell_line)) << "the shell's screen is back";
  EXPECT_FALSE(shows("[\u25baOui\u25c4]")) << "the alternate screen was left";
  EXPECT_EQ(printed(), "") << "no answer was given";
}

// Every signal whose default action ends the process.
const std::vector<SignalCase> ending_signals = {
    {"SIGTERM", SIGTERM, false},   {"SIGINT", SIGINT, false},       {"SIGHUP", SIGHUP, false},
    {"SIGQUIT", SIGQUIT, false},   {"SIGUSR1", SIGUSR1, false},     {"SIGUSR2", SIGUSR2, false},
    {"SIGALRM", SIGALRM, false},   {"SIGPIPE", SIGPIPE, false},     {"SIGXFSZ", SIGXFSZ, false},
    {"SIGXCPU", SIGXCPU, false},   {"SIGVTALRM", SIGVTALRM, false}, {"SIGPROF", SIGPROF, false},
    {"SIGTRAP", SIGTRAP, false},   {"SIGSYS", SIGSYS, false},       {"SIGIO", SIGIO, false},
    {"SIGPWR", SIGPWR, false},     {"SIGSTKFLT", SIGSTKFLT, false}, {"SIGRTMIN", SIGRTMIN, false},
    {"SIGRTMAX", SIGRTMAX, false}, {"SIGSEGV", SIGSEGV, true},      {"SIGABRT", SIGABRT, true},
};

INSTANTIATE_TEST_SUITE_P(EndingSignals, DialogEndedBySignal, ::testing::ValuesIn(ending_signals),
                         [](const auto& info) { return std::string(info.param.name); });

// A stop gives the terminal back to the shell; `fg` gives it to the dialog again, which takes
// it (raw mode, mouse reporting) and paints its whole screen over what the shell wrote.
class DialogStopped : public DialogInTmux {
 protected:
  // The alert run in a subshell of an interactive shell, so the whole line is one job that the
  // stop holds as a whole; `stop` stops the dialog and its job. Then `fg` and an answer.
  void stop_then_go_on(const std::function<void()>& stop) {
    open_pane("env -u ENV PS1='$ ' sh -i", 25, 80);
    session_->send_keys({"(" + alert_line() + ")"}, true);
    session_->send_keys({"Enter"});
    ASSERT_NO_FATAL_FAILURE(await_alert());
    ASSERT_NO_FATAL_FAILURE(await_box());
    const auto dialog = session_->rows();
    ASSERT_NO_FATAL_FAILURE(stop());
    ASSERT_TRUE(wait_until([&] { return shows("Stopped"); })) << "the job did not stop";
    expect_terminal_given_back();

    session_->send_keys({"fg", "Enter"});
    EXPECT_TRUE(wait_until([&] { return session_->rows() == dialog; }))
        << "the dialog was not repainted whole";
    EXPECT_TRUE(wait_until([&] { return session_->format("#{mouse_sgr_flag}") == "1"; }));
    session_->send_keys({"Tab", "Enter"});
    expect_answered(2);
  }

  void await_stopped() const {
    ASSERT_TRUE(wait_until([&] { return process_state(pid_) == 'T'; }))
        << "the dialog did not stop";
  }
};

class DialogStoppedBySignal : public DialogStopped,
                              public ::testing::WithParamInterface<SignalCase> {};

TEST_P(DialogStoppedBySignal, GivesTheTerminalBackAndTakesItAgainOnContinue) {
  // The dialog first, then the rest of its job (the subshell) once the dialog has stopped: a
  // shell that saw its job stopped before the dialog had given the terminal back would read the
  // terminal in raw mode, find nothing and end.
  stop_then_go_on([&] {
    const pid_t job = ::getpgid(pid_);
    ASSERT_GT(job, 1);
    ASSERT_TRUE(test_support::signal_started(pid_, GetParam().signal));
    ASSERT_NO_FATAL_FAILURE(await_stopped());
    ::kill(-job, GetParam().signal);
  });
}

// The suspend key typed at the dialog stops it as it stops any program of the terminal; Ctrl+C
// still ends it through its own way out (130, a test of the converter's). The key arrives as a
// byte: the dialog gives the terminal back before its job stops, so the shell never finds it raw.
TEST_F(DialogStopped, ByCtrlZAndFgTakesItBack) {
  stop_then_go_on([&] {
    session_->send_keys({"C-z"});
    ASSERT_NO_FATAL_FAILURE(await_stopped());
  });
}

const std::vector<SignalCase> stop_signals = {
    {"SIGTSTP", SIGTSTP, false},
    {"SIGTTIN", SIGTTIN, false},
    {"SIGTTOU", SIGTTOU, false},
};

INSTANTIATE_TEST_SUITE_P(StopSignals, DialogStoppedBySignal, ::testing::ValuesIn(stop_signals),
                         [](const auto& info) { return std::string(info.param.name); });

// Under nohup a hang-up signal is ignored: only the terminal itself tells that it is gone.
TEST_F(DialogInTmux, LostTerminalUnderNohupEndsTheDialogAsAHangUp) {
  folder_.write("alert.sh", alert_line());
  open_pane("nohup sh " + file("alert.sh") + " > /dev/null 2>&1", 25, 80);
  ASSERT_NO_FATAL_FAILURE(await_alert());
  ASSERT_NO_FATAL_FAILURE(await_box());
  session_.reset();  // the pane's terminal closes with its server
  // As long as the other waits: one second proved too short for the sanitized build on a busy
  // two-core machine.
  const bool ended_soon = wait_until([&] { return has_ended(); });
  if (!ended_soon)
    test_support::signal_started(pid_, SIGKILL);  // it would spin on for ever
  ASSERT_TRUE(ended_soon) << "the dialog went on without its terminal";
  EXPECT_EQ(status(), std::to_string(128 + SIGHUP) + "\n");
  EXPECT_EQ(printed(), "") << "no answer was given";
}

TEST_F(DialogInTmux, SmallerTerminalShowsTheTopLeftAndTakesKeysAndClicks) {
  start_with_box_shown(20, 60);
  // The screen's first 20 rows, cut at column 60.
  const auto rows = session_->rows();
  ASSERT_EQ(rows.size(), 20u);
  EXPECT_EQ(rows.at(8), first_columns(box_top_row, 60));
  EXPECT_EQ(rows.at(button_row - 1), first_columns(button_row_focused_on("Oui"), 60));
  session_->send_keys({"Tab"});
  ASSERT_TRUE(wait_until([&] {
    return session_->rows().at(button_row - 1) == first_columns(button_row_focused_on("Non"), 60);
  }));
  // A click lands on the cell it was made on: the screen starts at the pane's top left.
  click(button_row, non_column);
  expect_answered(2);
}

// Only the desktop's corner shows; the box is out of sight, and still answers.
TEST_F(DialogInTmux, TinyTerminalStillTakesKeys) {
  start(8, 20);
  ASSERT_TRUE(wait_until([&] { return session_->rows().at(6) == shade(20); }));
  EXPECT_EQ(session_->rows().at(7), "Terminal 20 x 8: the");  // the notice, cut to the width
  session_->send_keys({"Tab", "Tab", "Enter"});
  expect_answered(3);
}

// The terminal's last row says how small it is, until it is resized to the screen's size.
TEST_F(DialogInTmux, ASmallTerminalSaysItsSizeTillResizedAndKeysStillWork) {
  const std::string notice = "Terminal 70 x 20: the screen needs 80 x 25";
  start_with_box_shown(20, 70);
  ASSERT_TRUE(wait_until([&] { return session_->rows().at(19).starts_with(notice); }));
  session_->send_keys({"Tab"});
  ASSERT_TRUE(wait_until([&] {
    return session_->rows().at(button_row - 1) == first_columns(button_row_focused_on("Non"), 70);
  }));
  session_->resize(25, 80);
  EXPECT_TRUE(wait_until([&] {
    const auto rows = session_->rows();
    return rows.size() == 25 && rows.at(8) == box_top_row &&
           rows.at(button_row - 1) == button_row_focused_on("Non") && !shows(notice);
  })) << "the dialog not whole after the resize";
  session_->send_keys({"Enter"});
  expect_answered(2);
}

TEST_F(DialogInTmux, ResizedWhileOpenRepaintsAndLosesNoInput) {
  start_with_box_shown(25, 80);
  const auto first_screen = session_->rows();
  ASSERT_EQ(first_screen.at(button_row - 1), button_row_focused_on("Oui"));

  // Larger: the screen is centred, 3 rows and 10 columns in, the rest in the border colour.
  session_->resize(31, 100);
  const std::string border(10, ' ');
  ASSERT_TRUE(wait_until([&] {
    const auto rows = session_->rows();
    return rows.size() == 31 &&
           rows.at(3 + button_row - 1) == border + button_row_focused_on("Oui") + border;
  })) << "not repainted centred";

  // Keys typed while the terminal changes size all arrive.
  session_->send_keys({"Tab"});
  session_->resize(18, 50);
  session_->send_keys({"Tab"});
  ASSERT_TRUE(wait_until([&] {
    const auto rows = session_->rows();
    return rows.size() == 18 &&
           rows.at(button_row - 1) == first_columns(button_row_focused_on("Annuler"), 50);
  })) << "not repainted cut, or a Tab was lost";

  session_->resize(25, 80);
  session_->send_keys({"BTab"});
  auto expected = first_screen;
  expected.at(button_row - 1) = button_row_focused_on("Non");
  EXPECT_TRUE(wait_until([&] { return session_->rows() == expected; }))
      << "the dialog was not repainted whole at the first size";

  // A click after the resizes lands where the pane shows the button.
  click(button_row, non_column);
  expect_answered(2);
}

// Too few descriptors for the terminal's own (4: none for the wake-up pipe; 5: one end of it).
TEST_F(DialogInTmux, TooFewFileDescriptorsIsARunTimeError) {
  if (test_support::sanitizers_need_descriptors)
    GTEST_SKIP() << test_support::sanitizers_need_descriptors_reason;
  for (const int limit : {4, 5}) {
    SCOPED_TRACE("ulimit -n " + std::to_string(limit));
    const std::string limited =
        "sh -c 'ulimit -n " + std::to_string(limit) + "; exec \"$0\" \"$@\"'";
    open_pane(run_line(alert_command, limited) + "; exec sleep 600", 25, 80);
    ASSERT_TRUE(ended());
    EXPECT_EQ(status(), "67\n");
    EXPECT_EQ(error_output(), "Too many files\n");
    EXPECT_EQ(printed(), "");
    expect_terminal_given_back();
  }
}
