#include "tool_library/face/chosen_file.hpp"

#include <string>

#include "platform/dos/dos.hpp"
#include "platform/machine/machine.hpp"
#include "platform/padding.hpp"
#include "sylvanet/tools/encoding.hpp"
#include "tool_library/entry_line.hpp"

namespace sylvanet::tools::detail {

namespace {
// The entry line's name: the base name in its first 8 characters, the extension after the dot.
constexpr std::size_t base_length = 8, extension_start = 9, extension_length = 3;
// The file may be hidden or a system file: the chooser lists those too when "Tout" is marked.
constexpr std::uint8_t any_file =
    platform::dos::attribute::hidden | platform::dos::attribute::system;
constexpr int first_dos_year = 1980;

FileTime file_time(std::uint16_t time, std::uint16_t date) {
  return {.year = first_dos_year + (date >> 9),
          .month = (date >> 5) & 0xF,
          .day = date & 0x1F,
          .hour = time >> 11,
          .minute = (time >> 5) & 0x3F,
          .second = (time & 0x1F) * 2};
}

Attributes attributes_of(std::uint8_t bits) {
  namespace attribute = platform::dos::attribute;
  return {.read_only = (bits & attribute::read_only) != 0,
          .hidden = (bits & attribute::hidden) != 0,
          .system = (bits & attribute::system) != 0,
          .archive = (bits & attribute::archive) != 0};
}
}  // namespace

ChosenFile chosen_file(platform::Machine& machine, std::string_view answer) {
  const auto entry_length = static_cast<std::size_t>(tool_library::entry_line_length);
  const std::string_view entry = answer.substr(answer.size() - entry_length);
  const std::string name(platform::without_trailing_spaces(entry.substr(0, base_length)));
  const std::string extension(
      platform::without_trailing_spaces(entry.substr(extension_start, extension_length)));
  std::string dos_path(answer.substr(0, answer.size() - entry_length));
  dos_path += name;
  if (!extension.empty())
    (dos_path += '.') += extension;

  ChosenFile file{.dos_path = to_utf8(dos_path),
                  .name = to_utf8(name),
                  .extension = to_utf8(extension),
                  .entry_line = to_utf8(answer)};
  // Read again rather than taken from the entry line, whose size may be in Mo and whose year
  // has two digits. A file gone since it was chosen keeps the defaults.
  auto& dos = machine.dos();
  platform::dos::FindData found;
  if (dos.find_first(dos_path, any_file, found) == platform::dos::DosError::none) {
    file.size = found.size;
    file.modified = file_time(found.time, found.date);
    file.attributes = attributes_of(found.attribute);
  }
  if (const auto location = dos.host_path(dos_path))
    file.host_path = location->path;
  return file;
}

}  // namespace sylvanet::tools::detail
