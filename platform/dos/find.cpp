#include "platform/dos/find.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

#include "platform/dos/attributes.hpp"
#include "platform/dos/dos_time.hpp"
#include "platform/dos/fcb_name.hpp"
#include "platform/dos/folder_names.hpp"
#include "platform/dos/host_paths.hpp"
#include "platform/dos/seen_entries.hpp"
#include "platform/padding.hpp"

namespace platform::dos {

namespace {

constexpr std::uint8_t mask_governed = attribute::hidden | attribute::system | attribute::directory;

// DOS sizes are 32-bit signed; a host file beyond that reads as the largest size there is.
std::int32_t dos_size(const struct stat& status) {
  if (S_ISDIR(status.st_mode))
    return 0;
  return static_cast<std::int32_t>(
      std::min<off_t>(status.st_size, std::numeric_limits<std::int32_t>::max()));
}

void fill(FindData& data, std::uint8_t attributes, std::time_t modified, std::int32_t size,
          std::string name) {
  const auto stamp = dos_timestamp(modified);
  data.attribute = attributes;
  data.time = stamp.time;
  data.date = stamp.date;
  data.size = size;
  data.name = std::move(name);
}

void fill(FindData& data, std::uint8_t attributes, const struct stat& status, std::string name) {
  fill(data, attributes, status.st_mtime, dos_size(status), std::move(name));
}

// The label as find first names it: the first 8 characters, a dot and the other 3 when there
// are more, as if it were a file name.
std::string label_name(const std::string& label) {
  if (label.size() <= base_width)
    return label;
  return std::string(without_trailing_spaces(label.substr(0, base_width))) + "." +
         label.substr(base_width);
}

// Fills `data` with entry `host_name` of `folder` when its attributes lie within `mask`.
bool matching_entry(FindData& data, const OpenFolder& folder, const std::string& host_name,
                    const struct stat& status, std::string name, std::uint8_t mask) {
  const auto attributes =
      dos_attributes(host_entry_path(folder.host, host_name), status, folder.fd->get());
  if (!within_mask(attributes, mask))
    return false;
  fill(data, attributes, status, std::move(name));
  return true;
}

// A name without wildcards is one entry at most: there is no search left for find next.
DosError find_exact(const Drive& drive, const OpenFolder& folder, std::string_view name,
                    std::uint8_t mask, FindData& data) {
  const auto found = drive.folders().look_up(folder, name);
  if (!found.entry)
    return found.folder_unreadable ? DosError::path_not_found : DosError::no_more_files;
  if (matching_entry(data, folder, found.entry->host_name, found.entry->status, std::string(name),
                     mask))
    return DosError::none;
  return DosError::no_more_files;
}

}  // namespace

bool within_mask(std::uint8_t attributes, std::uint8_t mask) {
  return (attributes & mask_governed & ~mask) == 0;
}

// One search: the folder's names as one read found them, gone through in the folder's order,
// each entry's status asked as the search reaches it.
class Search {
 public:
  Search(const Drive& drive, OpenFolder folder, std::shared_ptr<const FolderNames> names,
         std::string_view name, std::uint8_t mask)
      : root_(drive.folders().drive_root()),
        folder_(std::move(folder)),
        names_(std::move(names)),
        pattern_(fcb_name(name)),
        mask_(mask),
        // A sub-directory begins with "." and ".."; the root has neither.
        dot_entries_(folder_.dos.empty() ? 0 : 2) {}

  DosError next(FindData& data) {
    while (dot_entries_ > 0) {
      const bool parent = dot_entries_-- == 1;
      if (dot_entry(data, parent))
        return DosError::none;
    }
    while (const auto entry = names_->next(position_)) {
      const ShortName name = names_->dos_name(*entry);
      if (!fcb_matches(pattern_, fcb_name(name.view())))
        continue;
      const std::string host_name(entry->host_name);
      const auto status = look_at_entry(root_, folder_, host_name.c_str()).seen;
      if (status && matching_entry(data, folder_, host_name, *status, name, mask_))
        return DosError::none;
    }
    return DosError::no_more_files;
  }

 private:
  bool dot_entry(FindData& data, bool parent) {
    std::string name = parent ? ".." : ".";
    if (!fcb_matches(pattern_, fcb_name(name)) || !within_mask(attribute::directory, mask_))
      return false;
    // A folder's size shows as 0. The folder above is asked now: a walk may pass it by.
    std::time_t modified = folder_.stamp.modified.tv_sec;
    struct stat above;
    if (parent) {
      if (fstat(folder_.above->get(), &above) != 0)
        return false;
      modified = above.st_mtime;
    }
    fill(data, attribute::directory, modified, 0, std::move(name));
    return true;
  }

  DriveRoot root_;
  OpenFolder folder_;
  std::shared_ptr<const FolderNames> names_;
  FolderNames::Position position_;
  FcbName pattern_;
  std::uint8_t mask_;
  int dot_entries_;
};

DosError find_first_in(const Drive& drive, const OpenFolder& folder, std::string_view name,
                       std::uint8_t mask, FindData& data) {
  data = FindData{};
  if (mask & attribute::volume_label) {
    // The label belongs to the drive, so it is found from any of its directories.
    struct stat status;
    const std::string label = label_name(drive.label());
    if (label.empty() || !fcb_matches(fcb_name(name), fcb_name(label)) ||
        stat(drive.folder().c_str(), &status) != 0)
      return DosError::no_more_files;
    fill(data, attribute::volume_label, status, label);
    return DosError::none;
  }
  if (!has_wildcards(name) && name != "." && name != "..")
    return find_exact(drive, folder, name, mask, data);
  auto names = drive.folders().names(folder);
  if (!names)
    return DosError::path_not_found;
  auto search = std::make_shared<Search>(drive, folder, std::move(names), name, mask);
  data.search = search;
  return search->next(data);
}

DosError find_next_in(FindData& data) {
  if (!data.search)
    return DosError::no_more_files;
  return data.search->next(data);
}

}  // namespace platform::dos
