#pragma once
// What a terminal shows, cell by cell with its colours, read from tmux's `capture-pane -e`.
#include <optional>
#include <string>
#include <vector>

#include "platform/screen.hpp"

namespace e2e {

// One terminal cell; a colour is empty when it is the terminal's default.
struct TerminalCell {
  std::string glyph;  // UTF-8
  std::optional<platform::Rgb> foreground;
  std::optional<platform::Rgb> background;
  bool blink = false;
};
using TerminalRow = std::vector<TerminalCell>;

// SGR sequences read as a terminal reads them (their effect carries over from one row to the
// next), every other character a cell. Only the truecolor forms the renderer sends are
// understood: any other colour form throws, so it cannot pass unnoticed.
std::vector<TerminalRow> read_captured_rows(const std::string& captured);

// The glyphs of `count` cells from `from` (0-based).
std::string row_text(const TerminalRow& row, std::size_t from = 0, std::size_t count = -1);

}  // namespace e2e
