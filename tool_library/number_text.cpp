/*
 * Non-negative numbers get a blank where the minus sign would stand.
 */
#include "tool_library/number_text.hpp"

namespace tool_library {

std::string number_text(std::int64_t value) {
  std::string digits = std::to_string(value);
  return value < 0 ? digits : " " + digits;
}

}  // namespace tool_library
