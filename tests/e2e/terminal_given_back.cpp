/*
 * Examines a pane's terminal from outside, without the program's help: stty reads the line
 * settings from the pane's tty, /proc gives the standard input flags of the pane's first process,
 * and tmux reports the mouse and cursor modes. Nothing is polled, so the program must already have
 * ended or stopped.
 */
#include "tests/e2e/terminal_given_back.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>

#include "tests/support/host_process.hpp"

namespace test_support {

void expect_terminal_given_back(const TmuxSession& session) {
  const std::string tty = session.format("#{pane_tty}");
  // Spaces around the text let " echo " match as a whole word, never "-echo".
  std::string stty = " " + run_capturing({"stty", "-a", "-F", tty}) + " ";
  std::replace(stty.begin(), stty.end(), '\n', ' ');
  for (const char* setting : {"icanon", "echo", "isig", "icrnl", "opost"}) {
    SCOPED_TRACE(setting);
    EXPECT_NE(stty.find(std::string(" ") + setting + " "), std::string::npos) << stty;
  }
  std::ifstream fd_info("/proc/" + session.format("#{pane_pid}") + "/fdinfo/0");
  std::string word;
  // fdinfo gives the flags in octal, hence std::oct: 0104002 has the O_NONBLOCK bit (04000),
  // 0100002 has not. Empty means no such line was read, and the ASSERT below guards the
  // dereference.
  std::optional<unsigned> flags;
  while (!flags && fd_info >> word)
    if (unsigned value = 0; word == "flags:" && fd_info >> std::oct >> value)
      flags = value;
  ASSERT_TRUE(flags) << "no flags of the pane's standard input";
  EXPECT_EQ(*flags & O_NONBLOCK, 0u) << "standard input left non-blocking";
  EXPECT_EQ(session.format("#{mouse_any_flag}"), "0");
  EXPECT_EQ(session.format("#{mouse_sgr_flag}"), "0");
  EXPECT_EQ(session.format("#{cursor_flag}"), "1");
}

}  // namespace test_support
