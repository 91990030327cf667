#pragma once
// Texts cross into the library as UTF-8 and are held there in code page 437, the screen's code
// page: accented Latin letters, box drawing, a few Greek letters and symbols.
#include <string>
#include <string_view>

namespace sylvanet::tools {

// What stands for a character code page 437 cannot show, and for each byte that is not UTF-8.
// Decomposed accents (a letter followed by a combining mark) are not composed: the mark is
// replaced.
inline constexpr char replacement_character = '?';

// UTF-8 into code page 437, one byte per character; nothing is left out.
std::string to_cp437(std::string_view utf8);
// Code page 437 into UTF-8, each byte as the character it shows; the control codes (0 to 31,
// 127) stay control codes.
std::string to_utf8(std::string_view cp437);
// Whether every character of a UTF-8 text is in code page 437, so to_cp437 replaces nothing.
bool fits_cp437(std::string_view utf8);

}  // namespace sylvanet::tools
