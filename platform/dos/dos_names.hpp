#pragma once
// The characters a DOS file name may hold, as a table: every character of every name asks.
#include <array>
#include <cstddef>
#include <string_view>

#include "platform/letter_case.hpp"

namespace platform::dos {

// Upper-case letters, digits and the punctuation DOS allows.
inline constexpr auto dos_name_characters = [] {
  std::array<bool, 256> allowed{};
  for (char c = 'A'; c <= 'Z'; ++c) allowed[static_cast<unsigned char>(c)] = true;
  for (char c = '0'; c <= '9'; ++c) allowed[static_cast<unsigned char>(c)] = true;
  for (char c : std::string_view("!#$%&'()-@^_`{}~")) allowed[static_cast<unsigned char>(c)] = true;
  return allowed;
}();

constexpr bool dos_name_character(char c) {
  return dos_name_characters[static_cast<unsigned char>(c)];
}

// Each byte as a DOS name keeps it, in upper case; `refused_in_names` for the bytes no name
// may hold, whatever their case.
inline constexpr char refused_in_names = 0;
inline constexpr auto dos_name_bytes = [] {
  std::array<char, 256> bytes{};
  for (std::size_t byte = 0; byte < bytes.size(); ++byte) {
    const char c = upper_case(static_cast<char>(byte));
    bytes[byte] = dos_name_character(c) ? c : refused_in_names;
  }
  return bytes;
}();

constexpr char dos_name_byte(char c) {
  return dos_name_bytes[static_cast<unsigned char>(c)];
}

}  // namespace platform::dos
