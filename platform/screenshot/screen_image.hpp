#pragma once
// The text screen drawn as a VGA monitor shows it: 9-pixel character cells in the console font,
// the palette's colours, the border around it, blinking cells in their visible phase, the text
// cursor and the mouse pointer when they are shown.
#include "platform/input.hpp"
#include "platform/screen.hpp"
#include "platform/screenshot/image.hpp"
#include "platform/screenshot/psf_font.hpp"

namespace platform::screenshot {

// VGA text mode clocks 9 dots a character: the font's 8 and a ninth column.
inline constexpr int cell_width = 9;
// The overscan a monitor shows around the picture differs from set to set; 16 pixels on every
// side keeps the border plainly visible without dwarfing the screen.
inline constexpr int border_pixels = 16;
// The BIOS text cursor: the third and second scan lines from the cell's bottom (13 and 14 of an
// 8 x 16 font).
inline constexpr int cursor_lines_above_bottom = 3;
inline constexpr int cursor_height = 2;

int image_width();
int image_height(const PsfFont& font);

Image render_screen(const Screen& screen, PointerView pointer, const PsfFont& font);

}  // namespace platform::screenshot
