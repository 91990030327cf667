#include "showcase/output.hpp"

#include "platform/cp437.hpp"
#include "platform/outside_text.hpp"

namespace showcase {

namespace {
// Control characters as escapes; a backslash doubled only where escapes are read back; the
// other characters as UTF-8 or left in code page 437.
std::string escaped(std::string_view text, bool for_stdout) {
  std::string out;
  for (char c : text) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte == '\\' && for_stdout)
      out += "\\\\";
    else if (byte < 0x20 || byte == 0x7F)
      platform::append_escape(out, byte);
    else if (for_stdout)
      out += platform::cp437_glyph_utf8(byte);
    else
      out += c;
  }
  return out;
}
}  // namespace

std::string escape_value(std::string_view text) {
  return escaped(text, true);
}

void Output::text(std::string_view name, std::string_view value) {
  stream_ << name << '=' << escaped(value, values_ == Values::escaped) << '\n';
}

void Output::number(std::string_view name, long long value) {
  stream_ << name << '=' << value << '\n';
}

}  // namespace showcase
