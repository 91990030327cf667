#include "platform/dos/drive_access.hpp"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/descriptor.hpp"
#include "platform/dos/host_errors.hpp"

namespace platform::dos {

namespace {

// The part of `host_path` below the drive's folder, "." for the folder itself. The text only
// splits a path this layer joined from the folder and entry names; where it leads is the
// kernel's to say.
std::string below_folder(const DriveRoot& root, std::string_view host_path) {
  std::string_view rest = host_path.substr(std::min(root.folder.size(), host_path.size()));
  while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
  return rest.empty() ? std::string(".") : std::string(rest);
}

// Without openat2 (a kernel before 5.6, or a sandbox that refuses it) the path is walked one
// name at a time from the drive's folder, no link followed at all: narrower than the rule, but
// never outside.
int open_without_links(int folder_fd, std::string_view relative, int flags, mode_t mode) {
  int at = fcntl(folder_fd, F_DUPFD_CLOEXEC, 0);
  while (at >= 0) {
    const auto slash = relative.find('/');
    const std::string name(relative.substr(0, slash));
    const bool last = slash == std::string_view::npos;
    int next = -1;
    if (last)
      next = openat(at, name.c_str(), flags | O_NOFOLLOW, mode);
    else if (name == "..")
      errno = EXDEV;
    else
      next = openat(at, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const int error = errno;
    ::close(at);
    errno = error;
    if (last)
      return next;
    at = next;
    relative.remove_prefix(slash + 1);
  }
  return -1;
}

int open_beneath(const DriveRoot& root, std::string_view host_path, int flags, mode_t mode) {
  const std::string relative = below_folder(root, host_path);
  if (root.wide_links)
    return ::open((root.folder + "/" + relative).c_str(), flags, mode);
  const Descriptor folder(::open(root.folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() < 0)
    return -1;
  open_how how{};
  how.flags = static_cast<std::uint64_t>(flags);
  how.mode = (flags & (O_CREAT | O_TMPFILE)) ? mode : 0;
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
  const int fd =
      static_cast<int>(syscall(SYS_openat2, folder.get(), relative.c_str(), &how, sizeof how));
  if (fd < 0 && errno == ENOSYS)
    return open_without_links(folder.get(), relative, flags, mode);
  return fd;
}

}  // namespace

int open_in_drive(const DriveRoot& root, std::string_view host_path, int flags, mode_t mode) {
  return checked_descriptor(open_beneath(root, host_path, flags, mode));
}

std::optional<struct stat> status_in_drive(const DriveRoot& root, std::string_view host_path,
                                           bool follow_last) {
  const Descriptor entry(
      open_in_drive(root, host_path, O_PATH | O_CLOEXEC | (follow_last ? 0 : O_NOFOLLOW)));
  struct stat status;
  if (entry.get() < 0 || fstat(entry.get(), &status) != 0)
    return std::nullopt;
  return status;
}

}  // namespace platform::dos
