/*
 * Reads and replaces whole files through plain descriptors, turning each failed step into a
 * HostFileError. A replacement is written in full under a new name and closed before the rename,
 * so a failure on the way leaves the old file in place.
 */
#include "platform/host_files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/descriptor.hpp"
#include "platform/outside_text.hpp"

namespace platform {

namespace {

constexpr mode_t new_file_mode = 0666;
constexpr mode_t permission_bits = 07777;
// New names tried beside the file before giving up: others may be writing beside it too.
constexpr int new_name_rounds = 100;

[[noreturn]] void fail(const std::string& path, int error, const char* reason = nullptr) {
  throw HostFileError(escaped_outside_text(path) + ": " + (reason ? reason : std::strerror(error)),
                      error);
}

}  // namespace

bool write_whole(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const auto wrote = ::write(fd, bytes.data(), bytes.size());
    if (wrote < 0 && errno == EINTR)
      continue;
    if (wrote <= 0) {
      // A write that takes nothing sets no errno, so one is supplied for the caller to report.
      if (wrote == 0)
        errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(wrote));
  }
  return true;
}

std::string read_regular_file(const std::string& path) {
  // O_NONBLOCK keeps the open of a pipe without a writer from waiting; the type is then asked of
  // the descriptor, so it is that of the file really opened.
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0)
    fail(path, errno);
  struct stat status;
  if (fstat(file.get(), &status) != 0)
    fail(path, errno);
  if (!S_ISREG(status.st_mode))
    fail(path, 0, "not a regular file");
  std::string bytes;
  char part[8192];
  // Reads to the end rather than trusting the status for a size, so a file that grows meanwhile
  // still fits.
  for (;;) {
    const auto got = ::read(file.get(), part, sizeof part);
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0)
      fail(path, errno);
    if (got == 0)
      return bytes;
    bytes.append(part, static_cast<std::size_t>(got));
  }
}

void replace_regular_file(const std::string& path, std::string_view bytes, const KeptFile& kept) {
  std::error_code failed;
  // Links are resolved first, as a rename onto a link would replace the link and not the file it
  // leads to.
  const std::filesystem::path target = std::filesystem::weakly_canonical(path, failed);
  if (failed)
    fail(path, failed.value());
  struct stat old;
  const bool exists = lstat(target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT)
    fail(path, errno);
  if (exists && !S_ISREG(old.st_mode))
    fail(path, 0, "not a regular file");
  if (exists && kept && kept(old))
    fail(path, 0, "a file the program wrote, left as it is");

  std::string fresh;
  int fd = -1;
  for (int round = 0; fd < 0 && round < new_name_rounds; ++round) {
    // The same folder keeps the rename within one file system. For "shot.txt" and process 42 the
    // first try is ".shot.txt.42.0"; O_EXCL makes a taken name fail, and the next round follows.
    fresh = (target.parent_path() / ("." + target.filename().native() + "." +
                                     std::to_string(getpid()) + "." + std::to_string(round)))
                .native();
    fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, new_file_mode);
    if (fd < 0 && errno != EEXIST)
      break;
  }
  if (fd < 0)
    fail(path, errno);
  int error = 0;
  // Permissions come first, and nothing is written if they cannot be set.
  if ((exists && fchmod(fd, old.st_mode & permission_bits) != 0) || !write_whole(fd, bytes))
    error = errno;
  // Closing can report a late write failure, so it counts too, but an earlier error is kept.
  if (::close(fd) != 0 && error == 0)
    error = errno;
  if (error == 0 && rename(fresh.c_str(), target.c_str()) != 0)
    error = errno;
  if (error != 0) {
    unlink(fresh.c_str());
    fail(path, error);
  }
}

}  // namespace platform
