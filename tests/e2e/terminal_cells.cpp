/*
 * Turns terminal text captured with its escape sequences into rows of cells, each holding a glyph
 * and the colours and blink in force when it was written. `read_captured_rows` walks the bytes
 * once and keeps a current pen, which SGR sequences change and glyphs copy. Other recognised
 * escape sequences are skipped, while an unknown SGR code or an unfinished sequence throws.
 * `row_text` gives back plain text from a stretch of cells.
 */
#include "tests/e2e/terminal_cells.hpp"

#include <stdexcept>

namespace e2e {

namespace {

// Splits at semicolons and reads an empty part as 0, so the bare reset `ESC[m` yields {0}, just
// like `ESC[0m`. For the last part `end` is npos, and `substr` cuts the huge count down to what is
// left.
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

// An absent colour stands for the terminal's default, which codes 39 and 49 restore.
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
      // Skips the mode and the three components; the loop's own step passes the 38 or 48. In {38,
      // 2, 255, 0, 0, 5} the next code read is the 5 at index 5, which sets blink.
      i += 4;
    } else
      throw std::runtime_error("unexpected SGR code " + std::to_string(code));
  }
}

}  // namespace

std::vector<TerminalRow> read_captured_rows(const std::string& captured) {
  std::vector<TerminalRow> rows(1);
  // The pen lives outside the rows: a colour set on one row stays in force on the next until a
  // code changes it.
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
  // A line break opens a new row at once, so a capture ending in one leaves an empty last row,
  // dropped here. An empty capture gives no rows.
  if (rows.back().empty())
    rows.pop_back();
  return rows;
}

// Counts cells, not bytes, so a multi-byte glyph is one step. A range past the row's end gives
// less text or none.
std::string row_text(const TerminalRow& row, std::size_t from, std::size_t count) {
  std::string text;
  for (std::size_t i = from; i < row.size() && i - from < count; ++i) text += row[i].glyph;
  return text;
}

}  // namespace e2e
