#include "platform/dos/folder_index.hpp"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>

#include <algorithm>

#include "platform/dos/folder_stream.hpp"
#include "platform/dos/short_names.hpp"

namespace platform::dos {

namespace {

constexpr long nanoseconds_per_second = 1'000'000'000;
// Whole seconds may be FAT's two.
constexpr long whole_seconds_step = 2 * nanoseconds_per_second;
// A hashed short name has its "~" within its first three characters.
constexpr std::size_t hash_mark_within = 3;

// The file systems whose folder times change with every change of their entries, at once and
// on this machine. Overlayfs in the list shows the upper folder's times.
constexpr long local_file_systems[] = {
    EXT4_SUPER_MAGIC, TMPFS_MAGIC,           BTRFS_SUPER_MAGIC, XFS_SUPER_MAGIC,
    F2FS_SUPER_MAGIC, OVERLAYFS_SUPER_MAGIC, RAMFS_MAGIC,
};

// The step of a time stamp, from the nanoseconds it holds.
long step_of(const timespec& stamp) {
  if (stamp.tv_nsec == 0)
    return whole_seconds_step;
  long step = 1;
  while (step < nanoseconds_per_second && stamp.tv_nsec % (step * 10) == 0) step *= 10;
  return step;
}

// Whether `time` plus `step` nanoseconds is no later than `later`.
bool at_least_step_before(const timespec& time, long step, const timespec& later) {
  const long long time_ns = time.tv_sec * 1LL * nanoseconds_per_second + time.tv_nsec;
  const long long later_ns = later.tv_sec * 1LL * nanoseconds_per_second + later.tv_nsec;
  return time_ns + step <= later_ns;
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

bool settled(const FolderStamp& stamp, timespec read_at) {
  return at_least_step_before(stamp.changed, step_of(stamp.changed), read_at) &&
         at_least_step_before(stamp.modified, step_of(stamp.modified), read_at);
}

timespec reading_time() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME_COARSE, &now);
  return now;
}

bool keeps_times(int fd) {
  struct statfs file_system;
  if (fstatfs(fd, &file_system) != 0)
    return false;
  return std::find(std::begin(local_file_systems), std::end(local_file_systems),
                   static_cast<long>(file_system.f_type)) != std::end(local_file_systems);
}

std::optional<FolderIndex> FolderIndex::read(int folder_fd) {
  // The clock before the status: a change after it is stamped no earlier.
  const timespec read_at = reading_time();
  FolderStream stream(openat(folder_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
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

}  // namespace platform::dos
