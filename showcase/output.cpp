#include "showcase/output.hpp"

#include <cstdint>
#include <cstdio>
#include <string>

namespace showcase {

namespace {
// \r, \n and \xNN for control characters; a backslash doubled only where escapes are read back.
std::string escaped(std::string_view text, bool for_stdout) {
  std::string out;
  for (char c : text) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte == '\r') {
      out += "\\r";
    } else if (byte == '\n') {
      out += "\\n";
    } else if (byte == '\\' && for_stdout) {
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
}  // namespace

void Output::text(std::string_view name, std::string_view value) {
  stream_ << name << '=' << escaped(value, values_ == Values::escaped) << '\n';
}

void Output::number(std::string_view name, long long value) {
  stream_ << name << '=' << value << '\n';
}

}  // namespace showcase
