#pragma once
// Results printed as name=value lines, control characters escaped so that each value stays on
// its line: on stdout as UTF-8 with a backslash doubled; on the emulated screen in code page 437,
// backslashes as they are.
#include <ostream>
#include <string>
#include <string_view>

namespace showcase {

// A code page 437 text as UTF-8, with \r, \n and \xNN for control characters and a backslash
// doubled, so every value stays on its line.
std::string escape_value(std::string_view cp437_text);

class Output {
 public:
  enum class Values { escaped, on_screen };

  explicit Output(std::ostream& stream, Values values = Values::escaped)
      : stream_(stream), values_(values) {}
  void text(std::string_view name, std::string_view cp437_value);
  void number(std::string_view name, long long value);

 private:
  std::ostream& stream_;
  Values values_;
};

}  // namespace showcase
