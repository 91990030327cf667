#include "sylvanet/tools/encoding.hpp"

#include <algorithm>
#include <cstdint>

#include "platform/cp437.hpp"

namespace sylvanet::tools {

static_assert(replacement_character == platform::cp437_replacement);

namespace {
constexpr std::uint8_t first_printable = 0x20, delete_code = 0x7F;
}  // namespace

std::string to_cp437(std::string_view utf8) {
  return platform::utf8_to_cp437(utf8);
}

std::string to_utf8(std::string_view cp437) {
  // The screen shows control codes as symbols (13 as a note); in a text they are what they are.
  std::string out;
  for (char c : cp437) {
    const auto code = static_cast<std::uint8_t>(c);
    if (code < first_printable || code == delete_code)
      out += c;
    else
      platform::append_utf8(out, platform::cp437_glyph(code));
  }
  return out;
}

bool fits_cp437(std::string_view utf8) {
  // Every character that is replaced becomes one more replacement character.
  return std::count(utf8.begin(), utf8.end(), replacement_character) ==
         std::ranges::count(to_cp437(utf8), replacement_character);
}

}  // namespace sylvanet::tools
