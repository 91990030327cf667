#pragma once
// The few xterm control sequences the terminal is switched with.
#include <string_view>

namespace platform::terminal {

// Button presses, drags and plain motion (1003), reported in the SGR form (1006); terminals
// without 1006 fall back to the X10 form, which the decoder reads as well.
inline constexpr std::string_view mouse_reporting_on =
    "\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h";

inline constexpr std::string_view mouse_reporting_off =
    "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l";

// Mouse modes off, attributes reset, cursor shown, autowrap back on, ASCII in G0: the one fixed
// string written on every way out, including from a signal handler, so it must stay a plain
// constant.
inline constexpr char terminal_reset[] =
    "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l\x1b[0m\x1b[?25h\x1b[?7h\x1b(B";

// G0 as the DEC special graphics (lines, corners, the checkerboard) or as ASCII again.
inline constexpr std::string_view line_drawing_characters = "\x1b(0";
inline constexpr std::string_view ordinary_characters = "\x1b(B";

inline constexpr std::string_view cursor_home = "\x1b[H";

// What are you: the terminal answers CSI ? level ; features c before anything asked after.
inline constexpr std::string_view attributes_question = "\x1b[c";

// Where is the cursor: the terminal answers CSI row ; column R.
inline constexpr std::string_view cursor_position_question = "\x1b[6n";

// While the program owns the screen nothing wraps, so a glyph the terminal draws wider than one
// cell can never push the last row up and scroll the frame.
inline constexpr std::string_view autowrap_off = "\x1b[?7l";

// The cursor to the start of a fresh line below everything shown on the main screen, from a
// signal handler, which cannot work out the row: a row past the last one stops at the last one.
inline constexpr std::string_view cursor_below_screen = "\x1b[999;1H\r\n";

// The alternate screen, entered with the shell's cursor saved and left with it put back, the
// shell's screen as it was.
inline constexpr std::string_view alternate_screen_on = "\x1b[?1049h";
inline constexpr char alternate_screen_off[] = "\x1b[?1049l";

// Device status report: the terminal answers status_answer once it has read everything before
// the question, so what it sent before the answer is all it will send of earlier modes.
inline constexpr std::string_view status_question = "\x1b[5n";
inline constexpr std::string_view status_answer = "\x1b[0n";

inline constexpr std::string_view cursor_shown = "\x1b[?25h";
inline constexpr std::string_view cursor_hidden = "\x1b[?25l";
inline constexpr std::string_view attributes_reset = "\x1b[0m";
inline constexpr std::string_view reverse_video = "\x1b[7m";

}  // namespace platform::terminal
