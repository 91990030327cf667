#include "platform/dos/dos_path.hpp"

#include <algorithm>
#include <array>

#include "platform/dos/dos_names.hpp"
#include "platform/dos/fcb_name.hpp"
#include "platform/letter_case.hpp"

namespace platform::dos {

namespace {

// A name as it is normalised, in a buffer of its own: every call on a path parses it whole.
struct NameBuilder {
  std::array<char, max_name_length> text;
  std::size_t length = 0;

  // Adds the upper-case field cut to `width`, the blanks that end it dropped as padding; false
  // when it holds a character DOS refuses.
  bool add_field(std::string_view field, std::size_t width, bool wildcards) {
    const std::size_t end = length + width;
    for (std::size_t i = 0; i < field.size(); ++i) {
      const char c = field[i];
      char kept = dos_name_byte(c);
      if (kept == refused_in_names) {
        if (c == ' ' && field.find_first_not_of(' ', i) == std::string_view::npos)
          return true;
        if (!wildcards || (c != '*' && c != '?'))
          return false;
        kept = c;
      }
      if (length < end)
        text[length++] = kept;
    }
    return true;
  }

  std::string_view view() const { return {text.data(), length}; }
};

// The normalised form of one name, built in `out` (or `name` itself for "." and ".."); nullopt
// for a name DOS refuses.
std::optional<std::string_view> normalise_into(std::string_view name, bool wildcards,
                                               NameBuilder& out) {
  if (name == "." || name == "..")
    return name;
  const auto dot = name.find('.');
  if (!out.add_field(name.substr(0, dot), base_width, wildcards) || out.length == 0)
    return std::nullopt;
  if (dot != std::string_view::npos) {
    const std::size_t base_length = out.length;
    out.text[out.length++] = '.';
    if (!out.add_field(name.substr(dot + 1), extension_width, wildcards))
      return std::nullopt;
    // An empty extension leaves no dot.
    if (out.length == base_length + 1)
      out.length = base_length;
  }
  return out.view();
}

}  // namespace

std::optional<std::string> normalise_name(std::string_view name, bool wildcards) {
  NameBuilder builder;
  const auto normalised = normalise_into(name, wildcards, builder);
  if (!normalised)
    return std::nullopt;
  return std::string(*normalised);
}

std::optional<DosPath> parse_dos_path(std::string_view text) {
  if (text.size() > max_path_length)
    return std::nullopt;
  DosPath path;
  if (text.size() >= 2 && text[1] == ':') {
    const char letter = upper_case(text[0]);
    if (letter < 'A' || letter > 'Z')
      return std::nullopt;
    path.drive = letter - 'A';
    text.remove_prefix(2);
  }
  auto separator = [](char c) { return c == '\\' || c == '/'; };
  if (!text.empty() && separator(text.front())) {
    path.from_root = true;
    text.remove_prefix(1);
  }
  // One name after each separator and one before the first.
  path.names.reserve(std::count_if(text.begin(), text.end(), separator) + 1);
  while (true) {
    const auto end = std::find_if(text.begin(), text.end(), separator);
    const std::string_view raw(text.begin(), end);
    const bool last = end == text.end();
    if (raw.empty() && !last)
      return std::nullopt;  // an empty name inside
    if (raw.empty()) {
      path.names.emplace_back();  // the path ends with a separator, or is empty
    } else {
      NameBuilder builder;
      const auto name = normalise_into(raw, last, builder);
      if (!name)
        return std::nullopt;
      path.names.emplace_back(*name);
    }
    if (last)
      break;
    text.remove_prefix(raw.size() + 1);
  }
  return path;
}

std::string directory_text(std::span<const std::string> names) {
  if (names.empty())
    return "\\";
  std::string text;
  for (const auto& name : names) text.append("\\").append(name);
  return text;
}

}  // namespace platform::dos
