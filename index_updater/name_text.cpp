#include "index_updater/name_text.hpp"

#include "tool_library/text.hpp"

namespace index_updater {

namespace {

// A letter right after one of these, or after a space, starts a word.
constexpr std::string_view name_separators = "_/:\\;,.-()'[]{}";

// Case changes touch the ASCII letters only; accented letters keep their case.
char small_letter(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
char capital_letter(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

std::string proper_case_name(std::string_view name) {
  if (name.empty())
    return {};
  std::string result;
  for (char c : name) result += small_letter(c);
  result[0] = capital_letter(result[0]);

  // Every space of the scan copy stands before a letter to capitalise; without its trailing
  // spaces the scan copy never ends in one.
  const std::string scan = replace_characters(result, name_separators, " ");
  const std::string_view words = tool_library::without_trailing_spaces(scan);
  for (std::size_t i = 0; i < words.size(); ++i)
    if (words[i] == ' ')
      result[i + 1] = capital_letter(result[i + 1]);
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
