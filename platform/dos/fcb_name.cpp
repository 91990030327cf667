/*
 * Lays a name out in blank-padded base and extension columns with no dot, so that matching a
 * wildcard pattern is a plain comparison position by position.
 */
#include "platform/dos/fcb_name.hpp"

#include <algorithm>

namespace platform::dos {

namespace {

// Copies one field; a "*" fills the rest of it with "?" and ends it.
void fill_field(std::string_view text, char* field, std::size_t width) {
  for (std::size_t i = 0; i < width && i < text.size(); ++i) {
    if (text[i] == '*') {
      std::fill(field + i, field + width, '?');
      return;
    }
    field[i] = text[i];
  }
}

}  // namespace

FcbName fcb_name(std::string_view name) {
  FcbName fcb;
  fcb.fill(' ');
  // Split at the first dot, these two would have an empty base and lose that dot, so they are
  // copied whole.
  if (name == "." || name == "..") {
    std::copy(name.begin(), name.end(), fcb.begin());
    return fcb;
  }
  const auto dot = name.find('.');
  fill_field(name.substr(0, dot), fcb.data(), base_width);
  if (dot != std::string_view::npos)
    fill_field(name.substr(dot + 1), fcb.data() + base_width, extension_width);
  return fcb;
}

bool fcb_matches(const FcbName& pattern, const FcbName& name) {
  for (std::size_t i = 0; i < pattern.size(); ++i)
    if (pattern[i] != '?' && pattern[i] != name[i])
      return false;
  return true;
}

bool has_wildcards(std::string_view name) {
  return std::any_of(name.begin(), name.end(), [](char c) { return c == '*' || c == '?'; });
}

}  // namespace platform::dos
