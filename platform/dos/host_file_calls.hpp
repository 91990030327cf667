#pragma once
// The host calls a file open for appending makes, behind one seam: a test can make any of them
// fail, or come back short, at the moment it chooses.
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

#include "platform/dos/drive_access.hpp"

namespace platform::dos {

class HostFileCalls {
 public:
  virtual ~HostFileCalls() = default;
  // Each answers as the host call does: -1 with errno set when it fails.
  // Opens `path` beneath the drive's folder `root` (see drive_access.hpp).
  virtual int open(const DriveRoot& root, const char* path, int flags, mode_t mode);
  // Opens the entry `found` (an O_PATH descriptor of `path`) stands for (see drive_access.hpp).
  virtual int reopen(const DriveRoot& root, const char* path, int found, int flags);
  // An exclusive lock that does not wait.
  virtual int lock(int fd);
  virtual int status(int fd, struct stat& status);
  virtual ssize_t read_at(int fd, void* bytes, std::size_t count, off_t at);
  virtual ssize_t write_at(int fd, const void* bytes, std::size_t count, off_t at);
  virtual int truncate(int fd, off_t size);
  // The file's data, and what reading it back needs, on the disk (fdatasync).
  virtual int sync_data(int fd);
  // The entries of `folder`, a folder beneath `root`, on the disk.
  virtual int sync_folder(const DriveRoot& root, const char* folder);
  virtual int close(int fd);
  virtual int remove(const char* path);
};

}  // namespace platform::dos
