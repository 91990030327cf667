#pragma once
// How many colours the terminal can show, as its environment tells.
#include <optional>
#include <string_view>

namespace platform::terminal {

enum class ColourDepth { truecolor, xterm256 };

// Truecolor when COLORTERM says "truecolor" or "24bit" (or TERM names a direct-colour entry);
// otherwise the 256 xterm colours, which every terminal we meet shows, also over ssh where
// COLORTERM is often not forwarded.
ColourDepth colour_depth(std::optional<std::string_view> term,
                         std::optional<std::string_view> colorterm);

}  // namespace platform::terminal
