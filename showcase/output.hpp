#pragma once
// Results printed as name=value lines: texts as UTF-8, control characters escaped.
#include <ostream>
#include <string>
#include <string_view>

namespace showcase {

// A UTF-8 text with \r, \n and \xNN for control characters and a backslash doubled, so every
// value stays on its line.
std::string escape_value(std::string_view utf8_text);

class Output {
 public:
  explicit Output(std::ostream& stream) : stream_(stream) {}
  void text(std::string_view name, std::string_view utf8_value);
  void number(std::string_view name, long long value);

 private:
  std::ostream& stream_;
};

}  // namespace showcase
