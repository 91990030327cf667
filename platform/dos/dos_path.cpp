#include "platform/dos/dos_path.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <array>

#include "platform/dos/fcb_name.hpp"
#include "platform/dos/host_paths.hpp"
#include "platform/dos/short_names.hpp"
#include "platform/letter_case.hpp"

namespace platform::dos {

namespace {

// A name as it is normalised, in a buffer of its own: every probe parses a whole path.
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

DosResult<DirectoryPlace> walk_directories(DirectoryPlace start, std::span<const std::string> names,
                                           FolderIndexes* indexes,
                                           const BeforeLookup& before_lookup) {
  DirectoryPlace place = std::move(start);
  for (const std::string& name : names) {
    if (name == ".")
      continue;
    if (name == "..") {
      // DOS keeps a path inside its drive: ".." at the root stays there.
      if (!place.dos.empty()) {
        place.dos.pop_back();
        place.host = host_parent_folder(place.host);
      }
      continue;
    }
    if (before_lookup)
      before_lookup(place);
    const auto found =
        has_wildcards(name) ? NameLookup{} : look_up_short_name(place, name, indexes);
    const auto status = found.entry ? followed_status(place, *found.entry) : std::nullopt;
    if (!status || !S_ISDIR(status->st_mode))
      return DosError::path_not_found;
    place.dos.push_back(name);
    place.host = host_entry_path(place.host, found.entry->name);
  }
  return place;
}

std::string directory_text(const DirectoryPlace& place) {
  if (place.dos.empty())
    return "\\";
  std::string text;
  for (const auto& name : place.dos) text.append("\\").append(name);
  return text;
}

}  // namespace platform::dos
