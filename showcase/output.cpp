#include "showcase/output.hpp"

#include <cstdint>
#include <cstdio>

namespace showcase {

std::string escape_value(std::string_view text) {
  std::string out;
  for (char c : text) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte == '\r') {
      out += "\\r";
    } else if (byte == '\n') {
      out += "\\n";
    } else if (byte == '\\') {
      out += "\\\\";
    } else if (byte < 0x20 || byte == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      out += hex;
    } else {
      out += c;
    }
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
