#include "platform/dos/folder_stamp.hpp"

#include <linux/magic.h>
#include <sys/vfs.h>

#include <algorithm>

namespace platform::dos {

namespace {

constexpr long nanoseconds_per_second = 1'000'000'000;
// Whole seconds may be FAT's two.
constexpr long whole_seconds_step = 2 * nanoseconds_per_second;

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

bool LocalDevices::keeps_times(int fd, dev_t device) {
  const auto known = std::find_if(known_.begin(), known_.end(),
                                  [&](const auto& entry) { return entry.first == device; });
  if (known != known_.end())
    return known->second;
  struct statfs file_system;
  const bool keeps = fstatfs(fd, &file_system) == 0 && local(file_system);
  known_.emplace_back(device, keeps);
  return keeps;
}

}  // namespace platform::dos
