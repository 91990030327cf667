/*
 * Copies the text and maps it byte by byte through the char overloads, so its length never
 * changes.
 */
#include "platform/letter_case.hpp"

namespace platform {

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
