#include "platform/outside_text.hpp"

#include <cstdio>

namespace platform {

namespace {

constexpr std::uint8_t first_printable = 0x20, delete_character = 0x7F;
constexpr char32_t last_c1_control = 0x9F;

bool continuation(std::uint8_t byte) {
  return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence `bytes` starts with, and its code point; 0 when it
// starts with none (a stray continuation byte, an overlong form, a surrogate, a cut sequence).
std::size_t sequence_at(std::string_view bytes, char32_t& code_point) {
  const auto lead = static_cast<std::uint8_t>(bytes[0]);
  std::size_t length = 0;
  char32_t lowest = 0;
  if (lead < 0x80) {
    code_point = lead;
    return 1;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, lowest = 0x80, code_point = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, lowest = 0x800, code_point = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, lowest = 0x10000, code_point = lead & 0x07;
  } else {
    return 0;
  }
  if (bytes.size() < length)
    return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto byte = static_cast<std::uint8_t>(bytes[k]);
    if (!continuation(byte))
      return 0;
    code_point = (code_point << 6) | (byte & 0x3F);
  }
  const bool surrogate = code_point >= 0xD800 && code_point <= 0xDFFF;
  if (code_point < lowest || code_point > 0x10FFFF || surrogate)
    return 0;
  return length;
}

}  // namespace

void append_escape(std::string& out, std::uint8_t byte) {
  if (byte == '\r') {
    out += "\\r";
  } else if (byte == '\n') {
    out += "\\n";
  } else {
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02X", byte);
    out += hex;
  }
}

std::string escaped_outside_text(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  while (!bytes.empty()) {
    char32_t code_point = 0;
    const std::size_t length = sequence_at(bytes, code_point);
    const bool control = code_point < first_printable ||
                         (code_point >= delete_character && code_point <= last_c1_control);
    const std::size_t taken = length == 0 ? 1 : length;
    if (length == 0 || control) {
      // A C1 control byte by byte too: no terminal is to see the character.
      for (std::size_t k = 0; k < taken; ++k)
        append_escape(out, static_cast<std::uint8_t>(bytes[k]));
    } else {
      out.append(bytes.substr(0, taken));
    }
    bytes.remove_prefix(taken);
  }
  return out;
}

}  // namespace platform
