#include "platform/dos/folder_index.hpp"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>

#include <algorithm>

#include "platform/dos/folder_stream.hpp"
#include "platform/dos/host_errors.hpp"
#include "platform/dos/host_paths.hpp"
#include "platform/dos/short_names.hpp"

namespace platform::dos {

namespace {

constexpr long nanoseconds_per_second = 1'000'000'000;
// Whole seconds may be FAT's two.
constexpr long whole_seconds_step = 2 * nanoseconds_per_second;
// A hashed short name has its "~" within its first three characters.
constexpr std::size_t hash_mark_within = 3;

// The local file systems, whose folder times change with every change of their entries as the
// kernel makes it. Overlayfs shows the times of its upper folder, where its changes are made.
constexpr long local_file_systems[] = {
    EXT4_SUPER_MAGIC, TMPFS_MAGIC,           BTRFS_SUPER_MAGIC, XFS_SUPER_MAGIC,
    F2FS_SUPER_MAGIC, OVERLAYFS_SUPER_MAGIC, RAMFS_MAGIC,
};

bool local(const struct statfs& file_system) {
  return std::find(std::begin(local_file_systems), std::end(local_file_systems),
                   static_cast<long>(file_system.f_type)) != std::end(local_file_systems);
}

// The step of a time stamp, from the nanoseconds it holds.
long step_of(const timespec& stamp) {
  if (stamp.tv_nsec == 0)
    return whole_seconds_step;
  long step = 1;
  while (step < nanoseconds_per_second && stamp.tv_nsec % (step * 10) == 0) step *= 10;
  return step;
}

long long nanoseconds_of(const timespec& time) {
  return time.tv_sec * 1LL * nanoseconds_per_second + time.tv_nsec;
}

timespec time_of(long long nanoseconds) {
  return {static_cast<time_t>(nanoseconds / nanoseconds_per_second),
          static_cast<long>(nanoseconds % nanoseconds_per_second)};
}

bool before(const timespec& a, const timespec& b) {
  return nanoseconds_of(a) < nanoseconds_of(b);
}

// `time` plus one of its steps.
long long one_step_after(const timespec& time) {
  return nanoseconds_of(time) + step_of(time);
}

bool same_time(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Only a hashed name has its "~" there; a name without one can be no entry's hashed name.
bool of_plain_form(std::string_view dos_name) {
  return dos_name.substr(0, hash_mark_within).find('~') == std::string_view::npos;
}

}  // namespace

FolderStamp stamp_of(const struct stat& status) {
  return {status.st_dev, status.st_ino, status.st_ctim, status.st_mtim};
}

bool same_stamp(const FolderStamp& a, const FolderStamp& b) {
  return a.device == b.device && a.inode == b.inode && same_time(a.changed, b.changed) &&
         same_time(a.modified, b.modified);
}

timespec settles_at(const FolderStamp& stamp) {
  return time_of(std::max(one_step_after(stamp.changed), one_step_after(stamp.modified)));
}

bool settled(const FolderStamp& stamp, timespec read_at) {
  return !before(read_at, settles_at(stamp));
}

timespec reading_time() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME_COARSE, &now);
  return now;
}

bool keeps_times(int fd) {
  struct statfs file_system;
  return fstatfs(fd, &file_system) == 0 && local(file_system);
}

bool keeps_times(const std::string& folder) {
  struct statfs file_system;
  return statfs(folder.c_str(), &file_system) == 0 && local(file_system);
}

std::optional<FolderIndex> FolderIndex::read(int folder_fd) {
  // The clock before the status: a change after it is stamped no earlier.
  const timespec read_at = reading_time();
  FolderStream stream(
      checked_descriptor(openat(folder_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)));
  struct stat status;
  if (!stream.is_open() || fstat(stream.fd(), &status) != 0)
    return std::nullopt;
  FolderIndex index;
  index.stamp_ = stamp_of(status);
  index.keepable_ = settled(index.stamp_, read_at) && keeps_times(stream.fd());
  while (const auto entry = stream.next()) {
    auto plain = plain_short_name(*entry);
    if (!plain)
      continue;
    const auto [spellings, added] = index.by_plain_name_.try_emplace(std::move(*plain));
    if (added)
      spellings->second.first = *entry;
    else
      spellings->second.several = true;
  }
  return index;
}

IndexAnswer FolderIndex::look_up(std::string_view dos_name) const {
  if (!of_plain_form(dos_name))
    return {};
  const auto found = by_plain_name_.find(std::string(dos_name));
  if (found == by_plain_name_.end())
    return {true, std::nullopt};
  // A single spelling keeps its plain name: a rival would be another spelling of it.
  if (found->second.several)
    return {};
  return {true, found->second.first};
}

bool FolderIndexes::unchanged(const std::string& folder, const FolderStamp& stamp) {
  struct stat status;
  return stat(folder.c_str(), &status) == 0 && same_stamp(stamp_of(status), stamp);
}

IndexAnswer FolderIndexes::kept(const std::string& folder, std::string_view dos_name) {
  const auto kept = std::find_if(indexes_.begin(), indexes_.end(),
                                 [&](const auto& index) { return index.first == folder; });
  if (kept == indexes_.end())
    return {};
  if (!unchanged(folder, kept->second.stamp())) {
    indexes_.erase(kept);
    return {};
  }
  indexes_.splice(indexes_.begin(), indexes_, kept);
  return kept->second.look_up(dos_name);
}

IndexAnswer FolderIndexes::read(const std::string& folder, int folder_fd,
                                std::string_view dos_name) {
  if (!of_plain_form(dos_name))
    return {};
  auto index = FolderIndex::read(folder_fd);
  if (!index)
    return {};
  IndexAnswer answer = index->look_up(dos_name);
  if (index->keepable()) {
    std::erase_if(indexes_, [&](const auto& kept) { return kept.first == folder; });
    indexes_.emplace_front(folder, std::move(*index));
    if (indexes_.size() > kept_folders)
      indexes_.pop_back();
  }
  return answer;
}

std::optional<std::vector<std::pair<std::string, FolderStamp>>> FolderIndexes::stamp_steps(
    const DirectoryPlace& root, const DirectoryPlace& place) {
  // The drive's folder is taken as its setting names it, links and all; below it every step
  // must be a folder itself, whose entry then cannot change while its parent stays the same.
  std::vector<std::pair<std::string, FolderStamp>> looked_into;
  struct stat status;
  if (stat(root.host.c_str(), &status) != 0)
    return std::nullopt;
  looked_into.emplace_back(root.host, stamp_of(status));
  std::string folder = root.host;
  std::string_view rest = std::string_view(place.host).substr(root.host.size());
  while (rest.find_first_not_of('/') != std::string_view::npos) {
    rest.remove_prefix(rest.find_first_not_of('/'));
    const std::string_view name = rest.substr(0, rest.find('/'));
    rest.remove_prefix(name.size());
    folder = host_entry_path(folder, name);
    if (lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
      return std::nullopt;
    // The folder reached is not looked into by the walk: its own entries do not matter.
    if (rest.find_first_not_of('/') != std::string_view::npos)
      looked_into.emplace_back(folder, stamp_of(status));
  }
  for (const auto& step : looked_into)
    if (!keeps_times(step.first))
      return std::nullopt;
  return looked_into;
}

std::optional<DirectoryPlace> FolderIndexes::walk(const DirectoryPlace& root,
                                                  std::span<const std::string> names,
                                                  const Walk& walk) {
  std::string key = root.host;
  for (const auto& name : names) key += "\\" + name;
  auto kept = std::find_if(walks_.begin(), walks_.end(),
                           [&](const KeptWalk& walk) { return walk.key == key; });
  if (kept != walks_.end() && !kept->looked_into.empty()) {
    if (std::all_of(kept->looked_into.begin(), kept->looked_into.end(),
                    [](const auto& step) { return unchanged(step.first, step.second); })) {
      walks_.splice(walks_.begin(), walks_, kept);
      return kept->place;
    }
    kept->looked_into.clear();
  }
  // The folders the last walk looked into, stamped before this one looks again: when it leads
  // to the same place, nothing it saw had changed by the stamps.
  const timespec read_at = reading_time();
  const bool stamping = kept != walks_.end() && !before(read_at, kept->retry_at);
  std::optional<std::vector<std::pair<std::string, FolderStamp>>> stamped;
  if (stamping)
    stamped = stamp_steps(root, kept->place);
  auto place = walk();
  if (!place) {
    if (kept != walks_.end())
      walks_.erase(kept);
    return place;
  }
  if (kept == walks_.end()) {
    walks_.push_front({std::move(key), *place, {}, {}});
    if (walks_.size() > kept_folders)
      walks_.pop_back();
    return place;
  }
  if (stamped && place->host == kept->place.host) {
    // Kept once every folder has settled; until then, walked afresh without stamps.
    timespec settled_by = read_at;
    for (const auto& step : *stamped)
      if (before(settled_by, settles_at(step.second)))
        settled_by = settles_at(step.second);
    if (std::all_of(stamped->begin(), stamped->end(),
                    [&](const auto& step) { return settled(step.second, read_at); }))
      kept->looked_into = *stamped;
    else
      kept->retry_at = settled_by;
  }
  kept->place = *place;
  return place;
}

}  // namespace platform::dos
