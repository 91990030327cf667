#include "platform/dos/dos_path.hpp"

#include <sys/stat.h>

#include <algorithm>

#include "platform/dos/fcb_name.hpp"
#include "platform/dos/host_paths.hpp"
#include "platform/dos/short_names.hpp"
#include "platform/letter_case.hpp"
#include "platform/padding.hpp"

namespace platform::dos {

namespace {

// The upper-case field cut to `width`, nullopt when it holds a character DOS refuses.
std::optional<std::string> name_field(std::string_view field, std::size_t width, bool wildcards) {
  std::string out;
  for (char c : field) {
    c = upper_case(c);
    if (!dos_name_character(c) && !(wildcards && (c == '*' || c == '?')))
      return std::nullopt;
    if (out.size() < width)
      out += c;
  }
  return out;
}

}  // namespace

std::optional<std::string> normalise_name(std::string_view name, bool wildcards) {
  if (name == "." || name == "..")
    return std::string(name);
  const auto dot = name.find('.');
  const auto base = name_field(without_trailing_spaces(name.substr(0, dot)), base_width, wildcards);
  if (!base || base->empty())
    return std::nullopt;
  if (dot == std::string_view::npos)
    return base;
  const auto extension =
      name_field(without_trailing_spaces(name.substr(dot + 1)), extension_width, wildcards);
  if (!extension)
    return std::nullopt;
  return extension->empty() ? *base : *base + "." + *extension;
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
      return std::nullopt;
    if (raw.empty()) {
      path.names.emplace_back();
    } else {
      auto name = normalise_name(raw, last);
      if (!name)
        return std::nullopt;
      path.names.push_back(std::move(*name));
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
  for (const auto& name : place.dos) text += "\\" + name;
  return text;
}

}  // namespace platform::dos
