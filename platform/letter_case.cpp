#include "platform/letter_case.hpp"

namespace platform {

namespace {
constexpr char case_distance = 'a' - 'A';
}  // namespace

char upper_case(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - case_distance) : c;
}

char lower_case(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + case_distance) : c;
}

std::string upper_case(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = upper_case(c);
  return out;
}

std::string lower_case(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = lower_case(c);
  return out;
}

}  // namespace platform
