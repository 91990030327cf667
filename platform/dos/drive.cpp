#include "platform/dos/drive.hpp"

#include <sys/stat.h>

#include <algorithm>

#include "platform/dos/dos_names.hpp"
#include "platform/letter_case.hpp"
#include "platform/padding.hpp"

namespace platform::dos {

namespace {

constexpr std::size_t label_length = 11;
constexpr std::string_view drive_setting = "DOS_DRIVE_";
constexpr std::string_view label_setting = "DOS_LABEL_";
constexpr std::string_view wide_links_setting = "DOS_WIDE_LINKS_";

// A label as DOS keeps it: upper case, at most 11 characters, blanks allowed inside.
std::string dos_label(std::string_view text) {
  std::string label;
  for (char c : text) {
    if (label.size() == label_length)
      break;
    c = upper_case(c);
    // A directory entry cannot begin with a blank, so no label does; kept, it would push the
    // label's name out of its columns wherever it is listed.
    if ((c == ' ' && !label.empty()) || dos_name_character(c))
      label += c;
  }
  return std::string(without_trailing_spaces(label));
}

// An absolute folder without a trailing separator, so that its parent is one step up. An empty
// setting stays empty: a drive with no disk in it.
std::filesystem::path drive_folder(const std::string& setting) {
  if (setting.empty())
    return {};
  std::error_code ignored;
  auto folder = std::filesystem::absolute(setting, ignored).lexically_normal();
  if (folder.has_relative_path() && !folder.has_filename())
    folder = folder.parent_path();
  return folder;
}

// Which letters have a drive setting, from one pass over the environment rather than a search
// of it for each of the 26.
std::array<bool, 26> letters_set(const Environment& environment) {
  std::array<bool, 26> set{};
  const std::size_t letter_at = drive_setting.size();
  for (const std::string& entry : environment.entries())
    if (entry.size() > letter_at + 1 && entry.starts_with(drive_setting) &&
        entry[letter_at + 1] == '=' && entry[letter_at] >= 'A' && entry[letter_at] <= 'Z')
      set[entry[letter_at] - 'A'] = true;
  return set;
}

}  // namespace

Drive::Drive(std::filesystem::path folder, std::string label, bool wide_links)
    : folder_(std::move(folder)),
      label_(dos_label(label)),
      folders_(DriveRoot{folder_.native(), wide_links}) {}

bool Drive::ready() const {
  struct stat status;
  return !folder_.empty() && stat(folder_.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::array<std::unique_ptr<Drive>, 26> drives_from_environment(const Environment& environment) {
  std::array<std::unique_ptr<Drive>, 26> drives;
  const auto with_setting = letters_set(environment);
  bool any = false;
  for (int drive = 0; drive < 26; ++drive) {
    if (!with_setting[drive])
      continue;
    const std::string letter(1, static_cast<char>('A' + drive));
    const auto folder = environment.get(std::string(drive_setting) + letter);
    if (!folder)
      continue;
    any = true;
    drives[drive] = std::make_unique<Drive>(
        drive_folder(*folder), environment.get(std::string(label_setting) + letter).value_or(""),
        environment.get(std::string(wide_links_setting) + letter) == "1");
  }
  if (!any) {
    std::error_code ignored;
    drives[default_drive] =
        std::make_unique<Drive>(drive_folder(std::filesystem::current_path(ignored).string()),
                                environment.get(std::string(label_setting) + "C").value_or(""),
                                environment.get(std::string(wide_links_setting) + "C") == "1");
  }
  return drives;
}

}  // namespace platform::dos
