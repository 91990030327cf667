#include "tool_library/file_chooser/reading.hpp"

#include "platform/padding.hpp"
#include "tool_library/directory_listing.hpp"
#include "tool_library/drive_services.hpp"
#include "tool_library/entry_line.hpp"
#include "tool_library/sort_text_range.hpp"
#include "tool_library/text.hpp"

namespace tool_library {

namespace {
constexpr std::string_view every_entry = "*.*";
constexpr std::size_t label_length = 12;
// Drive A: is always offered, then C: on; B: never is.
constexpr char floppy_drive = 'A';
constexpr char first_counted_drive = 'C';

std::string drive_entry(char letter) {
  std::string entry{'[', letter, ':', ']'};
  entry.resize(entry_line_length, ' ');
  return entry;
}

std::string volume_label(platform::Machine& machine) {
  EntryList lines;
  std::int16_t count = 0;
  std::int64_t total = 0;
  directory_listing(machine, every_entry, mask_volume_label, lines, count, total);
  if (count == 0)
    return {};
  // A label of more than 8 characters comes as a name and an extension: "GENEALOG.IE1".
  return std::string(
      platform::without_trailing_spaces(remove_characters(lines[0].substr(0, label_length), ".")));
}
}  // namespace

ListContents read_list_contents(platform::Machine& machine, std::string_view search_text,
                                const FileChooserOptions& options) {
  ListContents contents;
  contents.volume_label = volume_label(machine);

  // The listing counts the lines it adds, growing the entries to that count: they stay as many
  // as it counted.
  std::int16_t count = 0;
  auto list = [&](std::string_view pattern, int mask) {
    directory_listing(machine, pattern, mask, contents.entries, count, contents.total_size);
  };
  list(search_text, mask_ordinary);
  // DOS finds a file that is both hidden and system with mask 6 only, and the listing keeps
  // for each mask only the files that have all its bits: each file comes once.
  if (options.all_files)
    for (const int mask : {mask_hidden, mask_system, mask_hidden_system}) list(search_text, mask);
  if (options.sorted)
    sort_text_range(contents.entries, 1, count);

  contents.first_directory_index = static_cast<std::int16_t>(count + 1);
  list(every_entry, mask_directory);
  if (options.sorted)
    sort_text_range(contents.entries, contents.first_directory_index, count);

  contents.entries.push_back(drive_entry(floppy_drive));
  const int drives = drive_count(machine);
  for (int i = 0; i < drives; ++i)
    contents.entries.push_back(drive_entry(static_cast<char>(first_counted_drive + i)));
  return contents;
}

void FileChooserList::read(platform::Machine& machine, std::string_view search_text, int focus) {
  show(machine, read_list_contents(machine, search_text, options_), focus);
}

}  // namespace tool_library
