#pragma once
// When what was read of a host folder may stand for a fresh read of it: while it is the same
// folder with the same times.
//
// A folder's entries change only with its change and modification times, so what was read of
// it stands while it is the same folder (device and inode) with the same times. But a file
// system stamps times in steps of its granularity: a change within the step of the folder's
// last change leaves its times as they were. So, as git does with its index, nothing read
// within one step of the folder's last change is kept; the next lookup reads again. The kernel
// does not tell the step: it is taken as the largest power of ten that the stamp's nanoseconds
// are a multiple of (2 s for whole seconds, as FAT's are), which finer stamps rarely are. File
// systems whose times may lag behind their entries (network ones) are never kept.
#include <sys/stat.h>

#include <ctime>
#include <utility>
#include <vector>

namespace platform::dos {

// A folder as its status shows it: which one it is, and when its entries last changed.
struct FolderStamp {
  dev_t device = 0;
  ino_t inode = 0;
  timespec changed{};
  timespec modified{};
};

// The stamp of `status`, a folder's.
FolderStamp stamp_of(const struct stat& status);
bool same_stamp(const FolderStamp& a, const FolderStamp& b);

// When what is read of a folder stamped `stamp` may first be kept: one step of its times after
// its last change. A reading that begins then or later (by the coarse real-time clock, which
// file times are taken from) sees every change after it in the times.
timespec settles_at(const FolderStamp& stamp);
bool settled(const FolderStamp& stamp, timespec read_at);

// The coarse real-time clock, read before a folder is.
timespec reading_time();

// Whether folders lie on a local file system whose times follow their entries, asked once for
// each device: its file system stays what it is while it is mounted.
class LocalDevices {
 public:
  // Of the folder open as `fd`, on `device`.
  bool keeps_times(int fd, dev_t device);

 private:
  std::vector<std::pair<dev_t, bool>> known_;
};

}  // namespace platform::dos
