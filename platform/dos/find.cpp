#include "platform/dos/find.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <limits>
#include <optional>

#include "platform/dos/attributes.hpp"
#include "platform/dos/dos_time.hpp"
#include "platform/dos/fcb_name.hpp"
#include "platform/dos/folder_stream.hpp"
#include "platform/dos/host_paths.hpp"
#include "platform/dos/short_names.hpp"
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

void fill(FindData& data, std::uint8_t attributes, const struct stat& status, std::string name) {
  const auto stamp = dos_timestamp(status.st_mtime);
  data.attribute = attributes;
  data.time = stamp.time;
  data.date = stamp.date;
  data.size = dos_size(status);
  data.name = std::move(name);
}

// The label as find first names it: the first 8 characters, a dot and the other 3 when there
// are more, as if it were a file name.
std::string label_name(const std::string& label) {
  if (label.size() <= base_width)
    return label;
  return std::string(without_trailing_spaces(label.substr(0, base_width))) + "." +
         label.substr(base_width);
}

// Fills `data` with the host entry when its attributes lie within `mask`; `folder_fd` is the
// folder that holds it, when that is open.
bool matching_entry(FindData& data, const std::string& host, const struct stat& status,
                    std::string name, std::uint8_t mask, int folder_fd) {
  const auto attributes = dos_attributes(host, status, folder_fd);
  if (!within_mask(attributes, mask))
    return false;
  fill(data, attributes, status, std::move(name));
  return true;
}

// A name without wildcards is looked up, not searched for: one entry at most, and the folder is
// read only when the lookup cannot do without. So there is no search left for find next.
DosError find_exact(const DirectoryPlace& folder, std::string_view name, std::uint8_t mask,
                    FindData& data, FolderIndexes& indexes) {
  const auto found = look_up_short_name(folder, name, &indexes);
  if (!found.entry)
    return found.folder_unreadable ? DosError::path_not_found : DosError::no_more_files;
  const auto status = followed_status(folder, *found.entry);
  if (status && matching_entry(data, host_entry_path(folder.host, found.entry->name), *status,
                               std::string(name), mask, indexes.vouched_fd(folder.host)))
    return DosError::none;
  return DosError::no_more_files;
}

}  // namespace

bool within_mask(std::uint8_t attributes, std::uint8_t mask) {
  return (attributes & mask_governed & ~mask) == 0;
}

class Search {
 public:
  Search(DirectoryPlace folder, std::string_view name, std::uint8_t mask)
      : folder_(std::move(folder)),
        pattern_(fcb_name(name)),
        mask_(mask),
        stream_(open_in_drive(folder_.root, folder_.host, O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
        // A sub-directory begins with "." and ".."; the root has neither.
        dot_entries_(folder_.dos.empty() ? 0 : 2),
        // "." and ".." are the only names without wildcards that come here.
        lists_folder_(has_wildcards(name)) {}

  bool is_open() const { return stream_.is_open(); }

  DosError next(FindData& data) {
    while (dot_entries_ > 0) {
      const bool parent = dot_entries_-- == 1;
      if (dot_entry(data, parent))
        return DosError::none;
    }
    while (lists_folder_) {
      const auto entry = stream_.next();
      if (!entry)
        break;
      if (*entry == "." || *entry == ".." || !may_match(*entry, pattern_))
        continue;
      auto name = names_.of(*entry);
      if (!fcb_matches(pattern_, fcb_name(name)))
        continue;
      HostEntry found{std::string(*entry), {}};
      if (fstatat(stream_.fd(), found.name.c_str(), &found.status, AT_SYMLINK_NOFOLLOW) != 0)
        continue;
      // A link that leads out of the drive, or nowhere, is not listed.
      const auto status = followed_status(folder_, found);
      if (!status)
        continue;
      if (matching_entry(data, host_entry_path(folder_.host, found.name), *status, std::move(name),
                         mask_, stream_.fd()))
        return DosError::none;
    }
    return DosError::no_more_files;
  }

 private:
  bool dot_entry(FindData& data, bool parent) {
    std::string name = parent ? ".." : ".";
    if (!fcb_matches(pattern_, fcb_name(name)) || !within_mask(attribute::directory, mask_))
      return false;
    const auto host = parent ? host_parent_folder(folder_.host) : folder_.host;
    const auto status = status_in_drive(folder_.root, host, true);
    if (!status)
      return false;
    fill(data, attribute::directory, *status, std::move(name));
    return true;
  }

  DirectoryPlace folder_;
  FcbName pattern_;
  std::uint8_t mask_;
  FolderStream stream_;
  FolderShortNames names_{stream_.fd()};
  int dot_entries_;
  bool lists_folder_;
};

DosError find_first_in(const Drive& drive, const DirectoryPlace& folder, std::string_view name,
                       std::uint8_t mask, FindData& data, FolderIndexes& indexes) {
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
    return find_exact(folder, name, mask, data, indexes);
  auto search = std::make_shared<Search>(folder, name, mask);
  if (!search->is_open())
    return DosError::path_not_found;
  data.search = search;
  return search->next(data);
}

DosError find_next_in(FindData& data) {
  if (!data.search)
    return DosError::no_more_files;
  return data.search->next(data);
}

}  // namespace platform::dos
