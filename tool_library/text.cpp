#include "tool_library/text.hpp"

#include <algorithm>

#include "platform/errors.hpp"
#include "platform/padding.hpp"
#include "tool_library/number_text.hpp"

namespace tool_library {

namespace {

void require_not_negative(int width_or_count) {
  if (width_or_count < 0)
    throw platform::RuntimeError(platform::ErrorKind::illegal_function_call);
}

// Powers of ten up to 10^18 added to any 32-bit number still fit in 64 bits.
constexpr int exact_power_limit = 18;

std::int64_t power_of_ten(int exponent) {
  std::int64_t power = 1;
  for (int i = 0; i < exponent; ++i) power *= 10;
  return power;
}

std::string last_characters(const std::string& text, std::size_t count) {
  return count >= text.size() ? text : text.substr(text.size() - count);
}

}  // namespace

std::string centre_text(std::string_view text, int width) {
  require_not_negative(width);
  const std::string_view kept = platform::without_trailing_spaces(text.substr(0, width));
  std::string out((width - kept.size()) / 2, ' ');
  out += kept;
  out.resize(width, ' ');
  return out;
}

std::string left_justify_text(std::string_view text, int width) {
  require_not_negative(width);
  std::string out(platform::without_leading_spaces(text).substr(0, width));
  out.resize(width, ' ');
  return out;
}

std::string& collapse_spaces(std::string& text) {
  const auto both_spaces = [](char a, char b) { return a == ' ' && b == ' '; };
  text.erase(std::unique(text.begin(), text.end(), both_spaces), text.end());
  return text;
}

// The last `digits` characters of number + 10^digits (10 when digits is 1 or less), printed
// with the run-time's leading blank or minus sign. The sum is taken in 64 bits, so nine digits
// of a number above 1,147,483,647 come out right where 32 bits overflowed.
// For 10 digits or more the same rule holds as if the sum were exact: a number that is not
// negative comes back with leading zeros to `digits` digits, a negative one as its ten's
// complement in `digits` digits (-1 with 12 digits gives 999999999999). Past 10^18 the digits
// the 64-bit sum cannot hold are those zeros or nines.
std::string zero_padded_number(std::int32_t number, int digits) {
  require_not_negative(digits);
  const int exponent = std::clamp(digits, 1, exact_power_limit);
  const std::string text = number_text(number + power_of_ten(exponent));
  if (digits <= exact_power_limit)
    return last_characters(text, digits);
  const char beyond = number < 0 ? '9' : '0';
  return std::string(digits - exact_power_limit, beyond) + last_characters(text, exact_power_limit);
}

std::string remove_characters(std::string_view text, std::string_view set) {
  std::string kept;
  for (char c : text)
    if (set.find(c) == std::string_view::npos)
      kept += c;
  return kept;
}

// Dots go between the digits only: grouping the sign with them gave "-.100" for -100.
std::string group_thousands(std::int64_t value) {
  const std::string text = number_text(value);
  const std::string_view digits = std::string_view(text).substr(1);
  std::string out = value < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0)
      out += '.';
    out += digits[i];
  }
  return out;
}

std::string right_justify_text(std::string_view text, int width) {
  require_not_negative(width);
  const std::string_view kept = platform::without_trailing_spaces(text).substr(0, width);
  return std::string(width - kept.size(), ' ') + std::string(kept);
}

}  // namespace tool_library
