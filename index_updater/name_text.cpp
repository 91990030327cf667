#include "index_updater/name_text.hpp"

#include "platform/letter_case.hpp"
#include "platform/padding.hpp"

namespace index_updater {

namespace {

// A letter right after one of these, or after a space, starts a word.
constexpr std::string_view name_separators = "_/:\\;,.-()'[]{}";

}  // namespace

std::string proper_case_name(std::string_view name) {
  if (name.empty())
    return {};
  std::string result = platform::lower_case(name);
  result[0] = platform::upper_case(result[0]);

  // Every space of the scan copy stands before a letter to capitalise; without its trailing
  // spaces the scan copy never ends in one.
  const std::string scan = replace_characters(result, name_separators, " ");
  const std::string_view words = platform::without_trailing_spaces(scan);
  for (std::size_t i = 0; i < words.size(); ++i)
    if (words[i] == ' ')
      result[i + 1] = platform::upper_case(result[i + 1]);
  return result;
}

std::string replace_characters(std::string_view text, std::string_view set,
                               std::string_view replacement) {
  std::string copy(text);
  if (replacement.empty())
    return copy;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (set.find(text[i]) != std::string_view::npos)
      copy[i] = replacement.front();
  return copy;
}

}  // namespace index_updater
