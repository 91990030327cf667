#include "showcase/output.hpp"

#include <string>

#include "platform/outside_text.hpp"

namespace showcase {

namespace {
// Control bytes (and whatever is not UTF-8) as escapes; a backslash doubled only where escapes
// are read back, before the escapes are added.
std::string escaped(std::string_view text, bool for_stdout) {
  if (!for_stdout)
    return platform::escaped_outside_text(text);
  std::string doubled;
  for (char c : text) doubled += c == '\\' ? std::string_view("\\\\") : std::string_view(&c, 1);
  return platform::escaped_outside_text(doubled);
}
}  // namespace

void Output::text(std::string_view name, std::string_view value) {
  stream_ << name << '=' << escaped(value, values_ == Values::escaped) << '\n';
}

void Output::number(std::string_view name, long long value) {
  stream_ << name << '=' << value << '\n';
}

}  // namespace showcase
