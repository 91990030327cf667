#pragma once
// How many colours the terminal can show, as its environment tells.
#include <optional>
#include <string_view>

namespace platform::terminal {

enum class ColourDepth { truecolor, xterm256, ansi16 };

// Truecolor when COLORTERM says "truecolor" or "24bit" (or TERM names a direct-colour entry);
// the 16 colours in GNU screen (`in_gnu_screen`: STY set, not inside tmux) unless TERM names a
// 256-colour entry, as screen cuts 256 colours to 16 itself when its outer terminal's entry has
// fewer, and where TERM names a 16-colour entry; otherwise the 256 xterm colours, which every
// terminal we meet shows, also over ssh where COLORTERM is often not forwarded.
ColourDepth colour_depth(std::optional<std::string_view> term,
                         std::optional<std::string_view> colorterm, bool in_gnu_screen = false);

}  // namespace platform::terminal
