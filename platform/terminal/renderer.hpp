#pragma once
// Turns the screen model into the bytes that show it on an xterm-like terminal: each CP437 code
// as its Unicode glyph, the palette's exact colours (or the nearest of the 256), blink as the
// blink attribute, the pointer as an inverted cell and the border around a larger terminal; a
// smaller one shows what fits, and a notice of its size on its last row.
// Only cells that changed since the last frame are sent, and only the screen's damage is looked
// at to find them.
#include <array>
#include <optional>
#include <string>

#include "platform/input.hpp"
#include "platform/screen.hpp"
#include "platform/terminal/colour_depth.hpp"
#include "platform/terminal/glyph_stand_ins.hpp"
#include "platform/terminal/screen_placement.hpp"

namespace platform::terminal {

class Renderer {
 public:
  explicit Renderer(ColourDepth depth) : depth_(depth) {}

  // The bytes that bring the terminal from the last frame to this one; empty when nothing
  // changed. The screen is the one of the last frame, its damage cleared after that frame (or
  // never: more damage than was written costs time only).
  std::string render(const Screen& screen, PointerView pointer, TerminalSize terminal);
  // The next frame repaints everything: the terminal's content is no longer known (a resize,
  // or another program wrote to it).
  void invalidate() { full_ = true; }
  // The terminal shows no colours: a cell whose background is lighter than its text is sent in
  // reverse video (its colours swapped back, so a terminal that does show them shows the same),
  // so a selection or the pointer stays visible. From the next frame on, which repaints all.
  void set_colourless() {
    colourless_ = true;
    full_ = true;
  }
  // How glyphs are sent from the next frame on, which repaints everything.
  void set_glyph_encoding(GlyphEncoding encoding) {
    encoding_ = encoding;
    full_ = true;
  }

 private:
  struct Look {
    Rgb foreground, background;
    bool blink = false;
    bool reverse = false;  // only on a colourless terminal
    friend bool operator==(const Look&, const Look&) = default;
  };
  struct Shown {
    char32_t glyph = 0;
    Look look;
    friend bool operator==(const Shown&, const Shown&) = default;
  };
  // 0-based terminal cell.
  struct Position {
    int row = 0, column = 0;
    friend bool operator==(const Position&, const Position&) = default;
  };

  static Shown shown_cell(const Screen& screen, PointerView pointer, int row, int column);
  // The cells this frame may change: the screen's damage, the pointer's old and new cell, or
  // every cell for a full repaint.
  Damage cells_to_visit(const Screen& screen, PointerView pointer) const;
  void paint_border(std::string& out, const ScreenPlacement& placement, Rgb border);
  // On a terminal smaller than the screen its last row says so, over the screen's row there.
  bool size_notice_shown() const;
  int rows_for_the_screen() const;
  void show_size_notice(std::string& out);
  void blank(std::string& out, Position at, int count);
  void draw(std::string& out, Position at, const Shown& cell);
  void move_to(std::string& out, Position at);
  void advance(Position at, int cells);
  void set_look(std::string& out, const Look& look);
  void put_glyph(std::string& out, char32_t glyph);
  std::string colour_parameter(bool foreground, Rgb colour) const;
  void place_cursor(std::string& out, const Screen& screen, const ScreenPlacement& placement);

  ColourDepth depth_;
  GlyphEncoding encoding_ = GlyphEncoding::utf8;
  bool colourless_ = false;
  bool full_ = true;
  bool line_drawing_ = false;  // G0 is the line-drawing set now
  std::array<Shown, screen_rows * screen_columns> shown_{};
  TerminalSize size_;
  Rgb border_;
  PointerView pointer_;
  // What the terminal holds now; unknown after a full repaint starts or a write at the last
  // column (the cursor then waits to wrap).
  std::optional<Look> look_;
  std::optional<Position> cursor_;
  std::optional<bool> cursor_visible_;
};

}  // namespace platform::terminal
