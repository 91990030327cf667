/*
 * Runs the showcase in a tmux pane and judges it by three files that the shell line fills: output,
 * error output and exit status. The status is written last, so its newline marks the end of the
 * run, and the waiting methods poll for it. `start` builds the line and opens the pane; a test
 * then sends keys or clicks and finishes with `expect_end`. One folder serves successive runs, so
 * opening a pane first clears the previous results.
 */
#include "tests/e2e/showcase_in_tmux.hpp"

#include <filesystem>

namespace test_support {

namespace {
const char* const printed_file = "out";
const char* const error_file = "err";
const char* const status_file = "status";
}  // namespace

void ShowcaseInTmux::SetUp() {
  if (!TmuxSession::available())
    GTEST_SKIP() << "tmux is not installed";
}

void ShowcaseInTmux::start(const std::string& arguments, const std::string& prefix, int rows,
                           int columns) {
  // The pane stays open after the end, so what the showcase left can still be read.
  open_pane(run_line(arguments, prefix) + "; exec sleep 600", rows, columns);
}

std::string ShowcaseInTmux::run_line(const std::string& arguments,
                                     const std::string& prefix) const {
  // The semicolon, unlike `&&`, lets the status be written after a failing run too.
  return prefix + " " + SHOWCASE + " " + arguments + " > " + file(printed_file) + " 2> " +
         file(error_file) + "; echo $? > " + file(status_file);
}

void ShowcaseInTmux::open_pane(const std::string& command, int rows, int columns) {
  // The old pane is dropped before its files are removed. A status file left behind would make
  // `has_ended` true before the new run had finished.
  session_.reset();
  for (const char* name : {printed_file, error_file, status_file})
    std::filesystem::remove(folder_.path() / name);
  session_ = std::make_unique<TmuxSession>(rows, columns, command);
}

std::string ShowcaseInTmux::file(const std::string& name) const {
  return (folder_.path() / name).string();
}

void ShowcaseInTmux::click(int row, int column) const {
  session_->send_keys({sgr_report(0, row, column, 'M') + sgr_report(0, row, column, 'm')}, true);
}

bool ShowcaseInTmux::has_ended() const {
  // The redirection creates the file empty before `echo` fills it, so existence alone proves
  // nothing; the newline shows that the number is complete.
  return status().find('\n') != std::string::npos;
}

bool ShowcaseInTmux::ended() const {
  return wait_until([&] { return has_ended(); });
}

std::string ShowcaseInTmux::printed() const {
  return folder_.read(printed_file);
}
std::string ShowcaseInTmux::error_output() const {
  return folder_.read(error_file);
}
std::string ShowcaseInTmux::status() const {
  return folder_.read(status_file);
}

void ShowcaseInTmux::expect_end(const std::string& printed, int status) const {
  // The wait comes first because the files may still be incomplete while the showcase runs.
  ASSERT_TRUE(ended()) << "the showcase did not end";
  EXPECT_EQ(this->printed(), printed);
  EXPECT_EQ(this->status(), std::to_string(status) + "\n");
  EXPECT_EQ(error_output(), "");
}

}  // namespace test_support
