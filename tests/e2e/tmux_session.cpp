#include "tests/e2e/tmux_session.hpp"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <stdexcept>
#include <thread>

namespace e2e {

namespace {

constexpr std::chrono::milliseconds poll_interval{50};

std::string command_output(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe)
    throw std::runtime_error("cannot run " + command);
  std::string out;
  std::array<char, 4096> block;
  for (std::size_t got; (got = fread(block.data(), 1, block.size(), pipe)) > 0;)
    out.append(block.data(), got);
  pclose(pipe);
  return out;
}

std::vector<int> parameters(const std::string& text) {
  std::vector<int> out;
  std::size_t start = 0;
  while (true) {
    const auto end = text.find(';', start);
    const std::string part = text.substr(start, end - start);
    out.push_back(part.empty() ? 0 : std::stoi(part));
    if (end == std::string::npos)
      return out;
    start = end + 1;
  }
}

struct Pen {
  std::optional<platform::Rgb> foreground, background;
  bool blink = false;
};

// Applies one SGR sequence. Only what the renderer sends in truecolor is understood; anything
// else fails the reading, so an unexpected colour form cannot pass unnoticed.
void apply_sgr(const std::vector<int>& codes, Pen& pen) {
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const int code = codes[i];
    if (code == 0)
      pen = {};
    else if (code == 5)
      pen.blink = true;
    else if (code == 25)
      pen.blink = false;
    else if (code == 39)
      pen.foreground.reset();
    else if (code == 49)
      pen.background.reset();
    else if ((code == 38 || code == 48) && i + 4 < codes.size() && codes[i + 1] == 2) {
      const platform::Rgb rgb{static_cast<std::uint8_t>(codes[i + 2]),
                              static_cast<std::uint8_t>(codes[i + 3]),
                              static_cast<std::uint8_t>(codes[i + 4])};
      (code == 38 ? pen.foreground : pen.background) = rgb;
      i += 4;
    } else
      throw std::runtime_error("unexpected SGR code " + std::to_string(code));
  }
}

}  // namespace

std::string shell_quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::vector<TerminalRow> read_captured_rows(const std::string& captured) {
  std::vector<TerminalRow> rows(1);
  Pen pen;
  for (std::size_t i = 0; i < captured.size();) {
    const char c = captured[i];
    if (c == '\n') {
      rows.emplace_back();
      ++i;
    } else if (c == '\x1b' && i + 1 < captured.size() && captured[i + 1] == '[') {
      const auto end = captured.find_first_of("ABCDEFGHJKSTfmhlnsu", i + 2);
      if (end == std::string::npos)
        throw std::runtime_error("unfinished escape sequence");
      if (captured[end] == 'm')
        apply_sgr(parameters(captured.substr(i + 2, end - i - 2)), pen);
      i = end + 1;
    } else {
      // A UTF-8 sequence: its lead byte and the continuation bytes after it.
      std::size_t length = 1;
      while (i + length < captured.size() &&
             (static_cast<unsigned char>(captured[i + length]) & 0xC0) == 0x80)
        ++length;
      rows.back().push_back(
          {captured.substr(i, length), pen.foreground, pen.background, pen.blink});
      i += length;
    }
  }
  if (rows.back().empty())
    rows.pop_back();
  return rows;
}

std::string row_text(const TerminalRow& row, std::size_t from, std::size_t count) {
  std::string text;
  for (std::size_t i = from; i < row.size() && i - from < count; ++i) text += row[i].glyph;
  return text;
}

TmuxSession::TmuxSession(int columns, int rows, const std::string& command)
    : socket_("e2e-" + std::to_string(getpid()) + "-" +
              std::to_string(reinterpret_cast<std::uintptr_t>(this))) {
  tmux("new-session -d -x " + std::to_string(columns) + " -y " + std::to_string(rows) + " " +
       shell_quoted(command));
}

TmuxSession::~TmuxSession() {
  tmux("kill-server");
}

std::string TmuxSession::tmux(const std::string& arguments) const {
  return command_output("tmux -f /dev/null -L " + socket_ + " " + arguments + " 2>&1");
}

std::vector<TerminalRow> TmuxSession::rows_with_history() const {
  // -N keeps the trailing blanks, which carry the border's colour.
  return read_captured_rows(tmux("capture-pane -p -e -N -S - -E -"));
}

bool TmuxSession::wait_for_text(const std::string& text, std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (tmux("capture-pane -p -S -").find(text) != std::string::npos)
      return true;
    std::this_thread::sleep_for(poll_interval);
  }
  return false;
}

}  // namespace e2e
