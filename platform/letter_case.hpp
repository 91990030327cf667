#pragma once
// Letter case as DOS and its run-time change it: the ASCII letters a to z and A to Z only.
// Accented letters of code page 437 keep their case, and the other bytes of a UTF-8 host name
// never reach a short name.
#include <string>
#include <string_view>

namespace platform {

// Inline: every character of every name a probe parses comes through here.
constexpr char upper_case(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
}
constexpr char lower_case(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

std::string upper_case(std::string_view text);
std::string lower_case(std::string_view text);

}  // namespace platform
