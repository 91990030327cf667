#pragma once
// Code page 437 <-> Unicode.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The glyph a VGA text screen shows for a code: 0 and 255 show as blanks, 1 to 31 and 127 as
// the symbols of the ROM font, not as control characters.
char32_t cp437_glyph(std::uint8_t code);
std::string cp437_glyph_utf8(std::uint8_t code);

// A CP437 text as UTF-8, every byte as its glyph.
std::string cp437_to_utf8(std::string_view text);

// The CP437 code of a typed or shown character, if the code page has it.
std::optional<std::uint8_t> unicode_to_cp437(char32_t character);

// What utf8_to_cp437 puts for a character the code page lacks and for a byte that is not UTF-8.
inline constexpr char cp437_replacement = '?';

// UTF-8 text into CP437, one byte per character.
std::string utf8_to_cp437(std::string_view text);

// Appends the UTF-8 encoding of one code point.
void append_utf8(std::string& out, char32_t code_point);

}  // namespace platform
