#pragma once
// A tmux server of its own with one pane of a given size: a real terminal for end-to-end tests.
// The pane's text is read back with its colours, cell by cell.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/screen.hpp"

namespace e2e {

// The text quoted for a POSIX shell.
std::string shell_quoted(const std::string& text);

// One terminal cell as tmux holds it; a colour is empty when it is the terminal's default.
struct TerminalCell {
  std::string glyph;  // UTF-8
  std::optional<platform::Rgb> foreground;
  std::optional<platform::Rgb> background;
  bool blink = false;
};
using TerminalRow = std::vector<TerminalCell>;

// The rows of `capture-pane -e` output: SGR sequences read as a terminal reads them (their
// effect carries over from one row to the next), every other byte a glyph.
std::vector<TerminalRow> read_captured_rows(const std::string& captured);

std::string row_text(const TerminalRow& row, std::size_t from = 0, std::size_t count = -1);

class TmuxSession {
 public:
  // Runs the shell line `command` in a pane of `columns` x `rows`.
  TmuxSession(int columns, int rows, const std::string& command);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // The pane's rows with their colours, the history that scrolled off above it first.
  std::vector<TerminalRow> rows_with_history() const;
  // Waits until some row holds `text`; false when `timeout` passes first.
  bool wait_for_text(const std::string& text, std::chrono::milliseconds timeout) const;

 private:
  std::string tmux(const std::string& arguments) const;
  std::string socket_;
};

}  // namespace e2e
