#include "tool_library/file_chooser/typed_text.hpp"

#include "platform/letter_case.hpp"
#include "tool_library/text.hpp"

namespace tool_library {

namespace {
constexpr std::size_t mask_name_length = 8;
constexpr std::size_t mask_extension_length = 3;
constexpr std::string_view all_files = "*.*";

// A text that starts with "." gets a "*" before it; one with nothing but "*" and blanks is "*.*".
std::string completed_mask(std::string text) {
  if (!text.empty() && text.front() == '.')
    text.insert(text.begin(), '*');
  if (remove_characters(text, "* ").empty())
    text = all_files;
  return text;
}
}  // namespace

std::string in_directory(std::string_view directory, std::string_view name) {
  std::string path(directory);
  if (path.empty() || path.back() != '\\')
    path += '\\';
  return path += name;
}

FileMask split_off_file_mask(std::string_view text) {
  const auto separator = text.find_last_of(":\\");
  const std::size_t taken =
      separator == std::string_view::npos ? text.size() : text.size() - separator - 1;
  const std::string mask = completed_mask(std::string(text.substr(text.size() - taken)));
  const auto dot = mask.find('.');
  if (dot == std::string::npos)
    return {mask.substr(0, mask_name_length), taken};
  return {mask.substr(0, std::min(dot, mask_name_length)) + '.' +
              mask.substr(dot + 1, mask_extension_length),
          taken};
}

TypedText parse_typed_text(std::string_view field_text) {
  TypedText typed;
  typed.text = remove_characters(platform::upper_case(field_text), " ");
  // DOS put the "*" before any text that began with ".", so that "..\*.TXT" walked into "*.."
  // and never climbed. The mask split gives a lone extension its "*" anyway: a text with a path
  // keeps its dots.
  if (typed.text.find_first_of(":\\") == std::string::npos)
    typed.text = completed_mask(typed.text);
  const FileMask mask = split_off_file_mask(typed.text);
  typed.file_mask = mask.mask;
  typed.has_path = typed.text.size() > mask.taken;
  if (!typed.has_path)
    return typed;
  const std::string_view before_mask =
      std::string_view(typed.text).substr(0, typed.text.size() - mask.taken);
  const auto colon = before_mask.rfind(':');
  typed.directory =
      std::string(colon == std::string_view::npos ? before_mask : before_mask.substr(colon + 1));
  if (typed.directory.size() > 1 && typed.directory.back() == '\\')
    typed.directory.pop_back();
  if (typed.text.find(':') != std::string::npos)
    typed.drive = typed.text.substr(0, 2);
  return typed;
}

}  // namespace tool_library
