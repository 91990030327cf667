#pragma once
// The showcase in a tmux pane (80 x 25 unless a test asks otherwise), for the end-to-end tests of
// its dialogs: what it prints, what it writes on its error output and its exit status go to files
// of the test's folder, so the pane keeps only what the showcase leaves on the screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/e2e/tmux_session.hpp"
#include "tests/support/temp_folder.hpp"

namespace test_support {

class ShowcaseInTmux : public ::testing::Test {
 protected:
  // Skips the test where tmux is missing; a derived SetUp checks IsSkipped() after it.
  void SetUp() override;

  // Runs `showcase ARGUMENTS` in a new pane of `rows` x `columns`, `prefix` standing before it
  // on the shell's line ("cd DIR &&", "NAME=value"); an earlier run's pane and results go first.
  void start(const std::string& arguments, const std::string& prefix = "", int rows = 25,
             int columns = 80);
  // The shell line `start` runs, for a test that runs it in a shell of its own: the showcase,
  // then its exit status written.
  std::string run_line(const std::string& arguments, const std::string& prefix = "") const;
  // A new pane of `rows` x `columns` running `command`; an earlier run's pane and results go
  // first.
  void open_pane(const std::string& command, int rows = 25, int columns = 80);

  // A path below the test's folder.
  std::string file(const std::string& name) const;
  // A left press and its release on a cell.
  void click(int row, int column) const;

  // Whether the showcase has ended by now; `ended` waits for it.
  bool has_ended() const;
  bool ended() const;
  std::string printed() const;
  std::string error_output() const;
  std::string status() const;  // the exit status and a newline, once it has ended
  // Waits for the end: what the showcase printed, its exit status, and no error output.
  void expect_end(const std::string& printed, int status) const;

  TempFolder folder_;
  std::unique_ptr<TmuxSession> session_;
};

}  // namespace test_support
