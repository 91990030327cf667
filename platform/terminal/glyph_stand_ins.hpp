#pragma once
// How glyphs reach a terminal that is not UTF-8, or that draws the characters Unicode calls
// ambiguous two cells wide: lines, corners and shades through the terminal's own line-drawing
// set (as curses draws its alternate characters) where that stays one cell, the rest as single
// bytes the terminal takes or ASCII look-alikes, so every glyph stays one cell.
#include <optional>
#include <string_view>

namespace platform::terminal {

enum class GlyphEncoding {
  utf8,              // every glyph as itself
  stand_ins_latin1,  // line drawing, ISO 8859-1 bytes for the glyphs it has, ASCII for the rest
  stand_ins_ascii,   // line drawing, ASCII for the rest
  ascii_only,        // ASCII alone: a terminal drawing ambiguous glyphs wide draws its
                     // line-drawing set wide too (it shows it as the same Unicode lines)
};

// One byte as the terminal is to take it: in the line-drawing set (G0 switched to the DEC
// special graphics) or in its ordinary one.
struct StandIn {
  char byte = ' ';
  bool line_drawing = false;
  friend bool operator==(const StandIn&, const StandIn&) = default;
};

StandIn stand_in(char32_t glyph, GlyphEncoding encoding);

// Where the cursor went after one glyph whose UTF-8 form is three bytes of ISO 8859-1 letters
// and which Unicode calls ambiguous: one cell on a UTF-8 terminal, two on one drawing ambiguous
// characters wide, three (its bytes) on a single-byte one.
inline constexpr std::string_view width_probe_glyph = "\xef\xbf\xbd";  // U+FFFD �

// The encoding a terminal needs from how far the probe glyph moved its cursor; the locale's
// character set (LC_ALL, else LC_CTYPE, else LANG) says which single bytes it takes.
GlyphEncoding glyph_encoding(int cells_moved, std::optional<std::string_view> locale);

}  // namespace platform::terminal
