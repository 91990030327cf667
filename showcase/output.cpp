#include "showcase/output.hpp"

#include "platform/cp437.hpp"
#include "platform/outside_text.hpp"

namespace showcase {

std::string escape_value(std::string_view text) {
  std::string out;
  for (char c : text) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte == '\\')
      out += "\\\\";
    else if (byte < 0x20 || byte == 0x7F)
      platform::append_escape(out, byte);
    else
      out += platform::cp437_glyph_utf8(byte);
  }
  return out;
}

void Output::text(std::string_view name, std::string_view value) {
  stream_ << name << '=' << escape_value(value) << '\n';
}

void Output::number(std::string_view name, long long value) {
  stream_ << name << '=' << value << '\n';
}

}  // namespace showcase
