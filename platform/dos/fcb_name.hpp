#pragma once
// Names as DOS compares them: the 11-character form of the old file control block, base padded
// to 8 and extension to 3, where "*" fills the rest of its field with "?".
#include <array>
#include <cstddef>
#include <string_view>

namespace platform::dos {

// The widths of a DOS name's two fields, base and extension.
inline constexpr std::size_t base_width = 8;
inline constexpr std::size_t extension_width = 3;
// The longest name DOS keeps: the base, the dot and the extension.
inline constexpr std::size_t max_name_length = base_width + 1 + extension_width;

using FcbName = std::array<char, base_width + extension_width>;

// `name` is a DOS name in upper case ("README", "LETTREA.HTM", "*.*", ".."); what lies beyond
// the field widths is dropped.
FcbName fcb_name(std::string_view name);

// "?" in the pattern matches any character, a padding blank included.
bool fcb_matches(const FcbName& pattern, const FcbName& name);

bool has_wildcards(std::string_view name);

}  // namespace platform::dos
