/*
 * Builds each frame as one string of escape sequences and glyphs, sending no more than the
 * difference from what the terminal is believed to hold. render() chooses between a full repaint
 * and a visit to the cells that may have changed, and compares each visited cell with its copy in
 * shown_. The drawing helpers share look_, cursor_, line_drawing_ and cursor_visible_ as a model
 * of the terminal's state, and leave out a sequence when the model already matches. So whatever
 * writes to the string must update that model or mark it unknown, or later output lands in the
 * wrong place or colours.
 */
#include "platform/terminal/renderer.hpp"

#include <utility>

#include "platform/cp437.hpp"
#include "platform/terminal/control_sequences.hpp"
#include "platform/terminal/xterm_colours.hpp"

namespace platform::terminal {

std::string Renderer::render(const Screen& screen, PointerView pointer, TerminalSize terminal) {
  std::string out;
  if (terminal != size_ || screen.border_rgb() != border_)
    full_ = true;
  // Stored before anything is drawn: rows_for_the_screen() and advance() read size_, not the
  // parameter.
  size_ = terminal;
  border_ = screen.border_rgb();
  const ScreenPlacement placement = place_screen(terminal);
  if (full_) {
    // With both unknown, the first drawing step sends an explicit move and complete colours
    // instead of trusting what the terminal held.
    look_.reset();
    cursor_.reset();
    out += attributes_reset;
    out += cursor_hidden;
    out += autowrap_off;
    if (encoding_ != GlyphEncoding::utf8)
      out += ordinary_characters;
    line_drawing_ = false;
    cursor_visible_ = false;
    paint_border(out, placement, border_);
    if (size_notice_shown())
      show_size_notice(out);
  }
  cells_to_visit(screen, pointer).for_each([&](int row, int column) {
    const Shown now = shown_cell(screen, pointer, row, column);
    // Screen cells count from 1 and shown_ from 0: with 80 columns, row 2, column 1 is index 80.
    Shown& before = shown_[(row - 1) * screen_columns + (column - 1)];
    if (!full_ && before == now)
      return;
    // Recorded even for a cell that doesn't fit. That is harmless, since a change of terminal size
    // repaints all cells anyway.
    before = now;
    const Position at{placement.top + row - 1, placement.left + column - 1};
    // A terminal smaller than the screen shows what fits.
    if (at.row >= rows_for_the_screen() || at.column >= terminal.columns)
      return;
    draw(out, at, now);
  });
  // Replaced only after the visit, because cells_to_visit() needs the last frame's pointer to
  // restore the cell it inverted.
  pointer_ = pointer;
  place_cursor(out, screen, placement);
  full_ = false;
  return out;
}

// Colours are resolved to RGB here, so a visited cell counts as changed when its palette entry
// changes, even if its character and attribute stay the same.
Renderer::Shown Renderer::shown_cell(const Screen& screen, PointerView pointer, int row,
                                     int column) {
  const Cell& cell = screen.cell(row, column);
  Shown shown{cp437_glyph(cell.character), Look{screen.rgb(attribute_foreground(cell.attribute)),
                                                screen.rgb(attribute_background(cell.attribute)),
                                                (cell.attribute & blink_bit) != 0}};
  // The text-mode mouse pointer inverts the cell under it.
  if (pointer.visible && pointer.row == row && pointer.column == column)
    std::swap(shown.look.foreground, shown.look.background);
  return shown;
}

Damage Renderer::cells_to_visit(const Screen& screen, PointerView pointer) const {
  Damage cells = screen.damage();
  if (full_) {
    cells.add_all();
  } else if (pointer != pointer_) {
    // Moving the pointer changes two cells without the screen itself changing: the old one loses
    // its inversion and the new one gains it. A position off the screen is skipped.
    for (const PointerView& view : {pointer_, pointer})
      if (view.visible && view.row >= 1 && view.row <= screen_rows && view.column >= 1 &&
          view.column <= screen_columns)
        cells.add(view.row, view.column);
  }
  return cells;
}

bool Renderer::size_notice_shown() const {
  return size_.rows < screen_rows || size_.columns < screen_columns;
}

// On 24 rows by 80 columns this gives 23, so terminal rows 0 to 22 show the screen and row 23
// keeps the notice.
int Renderer::rows_for_the_screen() const {
  return size_notice_shown() ? size_.rows - 1 : size_.rows;
}

void Renderer::show_size_notice(std::string& out) {
  if (line_drawing_)
    out += ordinary_characters;
  line_drawing_ = false;
  // Not a part of the screen: drawn in the terminal's own colours, reversed, and never in a
  // dump or screenshot.
  std::string notice = "Terminal " + std::to_string(size_.columns) + " x " +
                       std::to_string(size_.rows) + ": the screen needs " +
                       std::to_string(screen_columns) + " x " + std::to_string(screen_rows);
  // Cuts or pads the text to exactly the terminal's width, so it covers the whole row and never
  // wraps.
  notice.resize(static_cast<std::size_t>(size_.columns), ' ');
  move_to(out, Position{size_.rows - 1, 0});
  out += attributes_reset;
  out += reverse_video;
  out += notice;
  out += attributes_reset;
  // The reset leaves the terminal's default colours, which no Look describes, and the full row
  // leaves the cursor waiting at the edge.
  look_.reset();
  cursor_.reset();
}

void Renderer::paint_border(std::string& out, const ScreenPlacement& placement, Rgb border) {
  const TerminalSize& terminal = placement.terminal;
  const int screen_end = placement.left + screen_columns;
  set_look(out, Look{border, border, false});
  for (int row = 0; row < terminal.rows; ++row) {
    if (row < placement.top || row >= placement.top + screen_rows) {
      blank(out, Position{row, 0}, terminal.columns);
      continue;
    }
    blank(out, Position{row, 0}, placement.left);
    blank(out, Position{row, screen_end}, terminal.columns - screen_end);
  }
}

void Renderer::blank(std::string& out, Position at, int count) {
  // The right margin's count is negative on a terminal narrower than the screen; cast to an
  // unsigned size it would be enormous.
  if (count <= 0)
    return;
  move_to(out, at);
  out.append(static_cast<std::size_t>(count), ' ');
  advance(at, count);
}

void Renderer::draw(std::string& out, Position at, const Shown& cell) {
  move_to(out, at);
  set_look(out, cell.look);
  put_glyph(out, cell.glyph);
  advance(at, 1);
}

void Renderer::put_glyph(std::string& out, char32_t glyph) {
  if (encoding_ == GlyphEncoding::utf8) {
    append_utf8(out, glyph);
    return;
  }
  const StandIn shown = stand_in(glyph, encoding_);
  // The character set is switched only when it differs from the last glyph's, so a run of
  // line-drawing glyphs costs one switch.
  if (shown.line_drawing != line_drawing_)
    out += shown.line_drawing ? line_drawing_characters : ordinary_characters;
  line_drawing_ = shown.line_drawing;
  out += shown.byte;
}

void Renderer::move_to(std::string& out, Position at) {
  // An unknown cursor equals no position, so a move is then always sent. Neighbouring cells drawn
  // in a row need none, as advance() has already followed the cursor.
  if (cursor_ == at)
    return;
  out += "\x1b[" + std::to_string(at.row + 1) + ';' + std::to_string(at.column + 1) + 'H';
  cursor_ = at;
}

// On 80 columns, a glyph at column 78 leaves the cursor at 79, while one at 79 leaves it unknown.
void Renderer::advance(Position at, int cells) {
  // Past the last column the terminal holds the cursor there until the next glyph wraps it, so
  // its position counts as unknown.
  if (at.column + cells < size_.columns)
    cursor_ = Position{at.row, at.column + cells};
  else
    cursor_.reset();
}

namespace {
// Perceived brightness scaled by 1000, which keeps it in integers; it serves only to compare two
// colours.
int luminance(Rgb c) {
  constexpr int red_weight = 299, green_weight = 587, blue_weight = 114;
  return red_weight * c.red + green_weight * c.green + blue_weight * c.blue;
}
}  // namespace

void Renderer::set_look(std::string& out, const Look& wanted) {
  Look look = wanted;
  // Black on white becomes white on black plus reverse, which the terminal turns back into black
  // on white. Equal colours, as in the border, are never reversed.
  look.reverse = colourless_ && luminance(look.background) > luminance(look.foreground);
  if (look.reverse)
    std::swap(look.foreground, look.background);
  std::string parameters;
  auto add = [&parameters](const std::string& parameter) {
    if (!parameters.empty())
      parameters += ';';
    parameters += parameter;
  };
  if (!look_ || look_->foreground != look.foreground)
    add(colour_parameter(true, look.foreground));
  if (!look_ || look_->background != look.background)
    add(colour_parameter(false, look.background));
  if (!look_ || look_->blink != look.blink)
    add(look.blink ? "5" : "25");
  // An unknown look needs no "27": look_ is forgotten only along with an attributes reset, which
  // has already switched reverse off.
  if (look_ ? look_->reverse != look.reverse : look.reverse)
    add(look.reverse ? "7" : "27");
  // A sequence with no parameters would mean a reset of all attributes, so none is sent when
  // nothing differs.
  if (!parameters.empty())
    out += "\x1b[" + parameters + 'm';
  // Kept as sent, after any swap, so the next comparison is with what the terminal really holds.
  look_ = look;
}

std::string Renderer::colour_parameter(bool foreground, Rgb colour) const {
  if (depth_ == ColourDepth::ansi16) {
    // 30-37 and 40-47, the bright ones 90-97 and 100-107.
    constexpr int first_foreground = 30, first_background = 40, bright_offset = 60;
    constexpr int normal_colours = 8;
    const int ansi = nearest_ansi_colour(colour);
    const int base = foreground ? first_foreground : first_background;
    // Colour 12 as foreground gives 30 + 4 + 60 = 94, and as background 104.
    return std::to_string(base + ansi % normal_colours +
                          (ansi >= normal_colours ? bright_offset : 0));
  }
  const std::string layer = foreground ? "38" : "48";
  if (depth_ == ColourDepth::xterm256)
    return layer + ";5;" + std::to_string(nearest_xterm_colour(colour));
  return layer + ";2;" + std::to_string(colour.red) + ';' + std::to_string(colour.green) + ';' +
         std::to_string(colour.blue);
}

// Runs last in a frame, since drawing cells moves the terminal's cursor. A cursor that falls
// outside the visible part, or on the notice's row, is hidden rather than moved to an edge.
void Renderer::place_cursor(std::string& out, const Screen& screen,
                            const ScreenPlacement& placement) {
  const Position at{placement.top + screen.cursor_row() - 1,
                    placement.left + screen.cursor_column() - 1};
  const bool fits = at.row < rows_for_the_screen() && at.column < size_.columns;
  if (screen.cursor_visible() && fits) {
    move_to(out, at);
    if (cursor_visible_ != true)
      out += cursor_shown;
    cursor_visible_ = true;
  } else if (cursor_visible_ != false) {
    out += cursor_hidden;
    cursor_visible_ = false;
  }
}

}  // namespace platform::terminal
