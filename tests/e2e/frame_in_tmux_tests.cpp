// The index updater in a real terminal (tmux, truecolor): the frame in its colours, framed by
// the border, and left on the terminal for what comes after it, with what was typed ahead.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/e2e/example_copy.hpp"
#include "tests/e2e/terminal_cells.hpp"
#include "tests/e2e/tmux_session.hpp"
#include "tests/support/frame_rows.hpp"

using e2e::row_text;
using e2e::TerminalRow;
using frame_rows::status_bar;
using frame_rows::title_bar;
using platform::Rgb;

namespace {

// Two columns of border on each side of the screen, and rows enough below it that what
// follows the frame scrolls it up without scrolling it off.
constexpr int terminal_columns = 84;
constexpr int terminal_rows = 50;
constexpr std::size_t border_width = 2;
constexpr std::chrono::seconds run_timeout{20};

constexpr Rgb border{85, 85, 170};  // colour value 49
constexpr Rgb slate{85, 85, 170};   // attribute 9 after the palette change
constexpr Rgb grey{170, 170, 170};
constexpr Rgb black{0, 0, 0};

// The index updater on the example, then its exit status and a pause that keeps the pane.
std::string run_line(const e2e::ExampleCopy& example) {
  const std::string root = test_support::shell_quoted(example.root().string());
  return "cd " + root + " && COLORTERM=truecolor DOS_DRIVE_C=" + root + " " +
         test_support::shell_quoted(e2e::index_updater_program().string()) +
         "; echo \"[exit $?]\"; sleep 600";
}

std::size_t status_bar_row(const std::vector<TerminalRow>& rows) {
  for (std::size_t r = 0; r < rows.size(); ++r)
    if (row_text(rows[r], border_width, 80) == status_bar)
      return r;
  return rows.size();
}

void expect_look(const TerminalRow& row, std::size_t from, std::size_t to, Rgb foreground,
                 Rgb background, bool blink, const char* what) {
  ASSERT_GE(row.size(), to) << what;
  for (std::size_t c = from; c < to; ++c) {
    EXPECT_EQ(row[c].foreground, foreground) << what << ", column " << c;
    EXPECT_EQ(row[c].background, background) << what << ", column " << c;
    EXPECT_EQ(row[c].blink, blink) << what << ", column " << c;
  }
}

void expect_border(const TerminalRow& row, std::size_t from, std::size_t to, const char* what) {
  ASSERT_GE(row.size(), to) << what;
  for (std::size_t c = from; c < to; ++c)
    EXPECT_EQ(row[c].background, border) << what << ", column " << c;
}

// Returns the terminal row of the screen's last line.
std::size_t expect_frame(const std::vector<TerminalRow>& rows) {
  const std::size_t top = status_bar_row(rows);
  const std::size_t bottom = top + 24;
  const std::size_t right = border_width + 80;
  if (top < border_width || bottom >= rows.size()) {
    ADD_FAILURE() << "no whole frame on the terminal";
    return rows.size();
  }
  for (std::size_t r = top - border_width; r < top; ++r)
    expect_border(rows[r], 0, terminal_columns, "border above");
  for (std::size_t r = top; r <= bottom; ++r) {
    expect_border(rows[r], 0, border_width, "border left");
    expect_border(rows[r], right, terminal_columns, "border right");
  }
  expect_look(rows[top], border_width, right, slate, grey, true, "status bar");
  for (std::size_t r = top + 1; r < bottom; ++r) {
    EXPECT_EQ(row_text(rows[r], border_width, 80), std::string(80, ' ')) << "row " << r;
    expect_look(rows[r], border_width, right, grey, black, false, "blank row");
  }
  EXPECT_EQ(row_text(rows[bottom], border_width, 80), title_bar);
  expect_look(rows[bottom], border_width, right, black, grey, false, "title bar");
  return bottom;
}

bool shown_after(const std::vector<TerminalRow>& rows, std::size_t after, const std::string& text) {
  for (std::size_t r = after + 1; r < rows.size(); ++r)
    if (row_text(rows[r]).find(text) != std::string::npos)
      return true;
  return false;
}

// Runs the line in tmux until it prints `end`, then reads the pane.
std::vector<TerminalRow> shown_after_run(const std::string& line, const std::string& end) {
  test_support::TmuxSession terminal(terminal_rows, terminal_columns, line);
  const bool ended = test_support::wait_until(
      [&] {
        for (const std::string& row : terminal.rows())
          if (row.find(end) != std::string::npos)
            return true;
        return false;
      },
      run_timeout);
  if (!ended) {
    ADD_FAILURE() << "the run did not end with " << end;
    return {};
  }
  return e2e::read_captured_rows(terminal.capture_with_attributes());
}

TEST(FrameInTmux, TheFrameInItsColoursStaysForTheMainProgram) {
  e2e::ExampleCopy example;
  const auto rows = shown_after_run(run_line(example), "[exit 0]");
  const std::size_t bottom = expect_frame(rows);
  EXPECT_TRUE(
      shown_after(rows, bottom, "SYLVANET (example): started in the index updater's place."));
}

TEST(FrameInTmux, WithoutTheMainProgramTheFrameStaysAndFileNotFoundIsShown) {
  e2e::ExampleCopy example;
  std::filesystem::remove(example.root() / "SYLVANET.EXE");
  const auto rows = shown_after_run(run_line(example), "[exit 53]");
  const std::size_t bottom = expect_frame(rows);
  EXPECT_TRUE(shown_after(rows, bottom, "File not found"));
}

// A stand-in main program of a few shell lines, in place of the example's.
void replace_main_program(const e2e::ExampleCopy& example, const std::string& body) {
  const auto program = example.root() / "SYLVANET.EXE";
  std::ofstream(program) << "#!/bin/sh\n" << body << "\n";
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
}

bool exists(const e2e::ExampleCopy& example, const char* name) {
  return std::filesystem::exists(example.root() / name);
}

TEST(FrameInTmux, AtTheHandBackAn80By25TerminalShowsExactlyTheFrameAndTheDosCursor) {
  e2e::ExampleCopy example;
  replace_main_program(example, ": > started; exec sleep 600");
  const std::string root = test_support::shell_quoted(example.root().string());
  test_support::TmuxSession terminal(
      25, 80,
      "cd " + root + " && DOS_DRIVE_C=" + root + " " +
          test_support::shell_quoted(e2e::index_updater_program().string()));
  ASSERT_TRUE(test_support::wait_until([&] { return exists(example, "started"); }, run_timeout));
  const auto rows = terminal.rows();
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows.front(), status_bar);
  EXPECT_EQ(rows.back(), title_bar);
  // The status bar was written last, up to its 80th column.
  EXPECT_EQ(terminal.format("#{cursor_y},#{cursor_x}"), "0,79");
}

// Keys typed before the index updater starts wait in the terminal as they would in the BIOS
// buffer, and the main program reads them. A user's terminal attached to the session moves the
// mouse over the pane all the while: the index updater never asks the terminal to report it, so
// nothing of it reaches the main program either.
TEST(FrameInTmux, KeysTypedAheadReachTheMainProgramAndTheMouseMovedMeanwhileNothing) {
  for (const char* mouse : {"DOS_MOUSE=1", "DOS_MOUSE=0"}) {
    SCOPED_TRACE(mouse);
    e2e::ExampleCopy example;
    // The line, then whatever else arrives until the terminal has been quiet for 0.3 s.
    replace_main_program(example,
                         "IFS= read -r line; printf '%s' \"$line\" > received; "
                         "stty -icanon min 0 time 3; cat > rest; : > finished; exec sleep 600");
    const std::string root = test_support::shell_quoted(example.root().string());
    test_support::TmuxSession terminal(
        25, 80,
        "cd " + root + " && while [ ! -e go ]; do sleep 0.02; done; " + mouse + " DOS_DRIVE_C=" +
            root + " " + test_support::shell_quoted(e2e::index_updater_program().string()));
    const test_support::TmuxClient user(terminal, 25, 80);
    const std::string typed = "a line typed ahead";
    user.send(typed + "\r");
    // Echoed by the terminal: the line is in its buffer before the index updater starts.
    ASSERT_TRUE(test_support::wait_until([&] { return terminal.rows().front() == typed; }));
    const std::string output = (example.root() / "pane-output").string();
    terminal.record_output(output);

    std::atomic<bool> moving = true;
    std::thread mouse_moves([&] {
      for (int step = 0; moving; ++step) {
        user.send(test_support::sgr_report(35, 1 + step % 25, 1 + step % 80, 'M'));
        std::this_thread::sleep_for(std::chrono::milliseconds{2});
      }
    });
    std::ofstream(example.root() / "go");
    const bool received =
        test_support::wait_until([&] { return exists(example, "received"); }, run_timeout);
    std::this_thread::sleep_for(std::chrono::milliseconds{100});
    moving = false;
    mouse_moves.join();
    ASSERT_TRUE(received);
    ASSERT_TRUE(test_support::wait_until([&] { return exists(example, "finished"); }));
    EXPECT_EQ(example.read("received"), typed);
    EXPECT_EQ(example.read("rest"), "") << "something besides the line reached the main program";
    const std::string written = example.read("pane-output");
    EXPECT_NE(written.find(title_bar.substr(0, 2)), std::string::npos) << "the frame was drawn";
    for (const char* mouse_on : {"\x1b[?1000h", "\x1b[?1002h", "\x1b[?1003h"})
      EXPECT_EQ(written.find(mouse_on), std::string::npos) << "mouse reporting switched on";
  }
}

}  // namespace
