#pragma once
// Results printed as name=value lines of UTF-8, control characters (and bytes that are not
// UTF-8) escaped so that each value stays on its line: on stdout with a backslash doubled, so
// the escapes read back; on the emulated screen, backslashes as they are.
#include <ostream>
#include <string_view>

namespace showcase {

class Output {
 public:
  enum class Values { escaped, on_screen };

  explicit Output(std::ostream& stream, Values values = Values::escaped)
      : stream_(stream), values_(values) {}
  void text(std::string_view name, std::string_view utf8_value);
  void number(std::string_view name, long long value);

 private:
  std::ostream& stream_;
  Values values_;
};

}  // namespace showcase
