/*
 * Trims blanks by returning a view into the caller's text: nothing is copied, and text of blanks
 * alone gives an empty view.
 */
#include "platform/padding.hpp"

namespace platform {

std::string_view without_leading_spaces(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

std::string_view without_trailing_spaces(std::string_view text) {
  const auto last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

}  // namespace platform
