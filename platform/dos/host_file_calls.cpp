/*
 * Hands the steps of working on a file straight to the host, leaving results and errno to the
 * caller; only the folder sync joins several calls into one answer.
 */
#include "platform/dos/host_file_calls.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace platform::dos {

int HostFileCalls::open(const DriveRoot& root, const char* path, int flags, mode_t mode) {
  return open_in_drive(root, path, flags, mode);
}

int HostFileCalls::reopen(const DriveRoot& root, const char* path, int found, int flags) {
  return reopen_in_drive(root, path, found, flags);
}

int HostFileCalls::lock(int fd) {
  // While another open of the file holds the lock, this fails at once with EWOULDBLOCK, which
  // file_error_kind maps to permission denied.
  return flock(fd, LOCK_EX | LOCK_NB);
}

int HostFileCalls::status(int fd, struct stat& status) {
  return fstat(fd, &status);
}

ssize_t HostFileCalls::read_at(int fd, void* bytes, std::size_t count, off_t at) {
  return pread(fd, bytes, count, at);
}

ssize_t HostFileCalls::write_at(int fd, const void* bytes, std::size_t count, off_t at) {
  return pwrite(fd, bytes, count, at);
}

int HostFileCalls::truncate(int fd, off_t size) {
  return ftruncate(fd, size);
}

int HostFileCalls::sync_data(int fd) {
  return fdatasync(fd);
}

int HostFileCalls::sync_folder(const DriveRoot& root, const char* folder) {
  const int fd = open_in_drive(root, folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return -1;
  const int synced = fsync(fd);
  // Closing may overwrite errno, so the one fsync left is put back afterwards.
  const int error = errno;
  ::close(fd);
  errno = error;
  return synced;
}

int HostFileCalls::close(int fd) {
  // Without the qualifier the name would find this method and recurse.
  return ::close(fd);
}

int HostFileCalls::remove(const char* path) {
  return unlink(path);
}

}  // namespace platform::dos
