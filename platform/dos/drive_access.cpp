#include "platform/dos/drive_access.hpp"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <optional>
#include <string>

#include "platform/descriptor.hpp"
#include "platform/dos/host_errors.hpp"

namespace platform::dos {

namespace {

// How often a walk beneath the drive's folder is tried again while other walks race it.
constexpr int beneath_rounds = 16;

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

bool same_entry(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the folder open as `fd` lies within the folder `root`: climbing by ".." from it, as
// the kernel sees the tree, meets `root` before the top of the file system.
bool folder_within(int fd, const struct stat& root) {
  int at = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  while (at >= 0) {
    struct stat here;
    if (fstat(at, &here) != 0)
      break;
    if (same_entry(here, root)) {
      ::close(at);
      return true;
    }
    const int up = openat(at, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
    ::close(at);
    at = up;
    struct stat above;
    // The top is its own parent.
    if (at >= 0 && fstat(at, &above) == 0 && same_entry(above, here))
      break;
  }
  if (at >= 0)
    ::close(at);
  return false;
}

// The magic link /proc gives a descriptor.
std::string descriptor_link(int fd) {
  return "/proc/self/fd/" + std::to_string(fd);
}

// The descriptor's path, as the kernel names it.
std::optional<std::string> kernel_path(int fd) {
  std::string path(PATH_MAX, '\0');
  const auto length = readlink(descriptor_link(fd).c_str(), path.data(), path.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size() || path[0] != '/')
    return std::nullopt;
  path.resize(static_cast<std::size_t>(length));
  return path;
}

// Whether the entry open as `fd` lies within the folder `root`: a folder by climbing from it,
// anything else by climbing from the folder that holds it, found where the kernel says it is
// and checked to hold that very entry.
bool entry_within(int fd, const struct stat& root) {
  struct stat entry;
  if (fstat(fd, &entry) != 0)
    return false;
  if (S_ISDIR(entry.st_mode))
    return folder_within(fd, root);
  const auto path = kernel_path(fd);
  if (!path)
    return false;
  const auto cut = path->rfind('/');
  const Descriptor holder(checked_descriptor(
      ::open(cut == 0 ? "/" : path->substr(0, cut).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)));
  struct stat found;
  return holder.get() >= 0 &&
         fstatat(holder.get(), path->c_str() + cut + 1, &found, AT_SYMLINK_NOFOLLOW) == 0 &&
         same_entry(found, entry) && folder_within(holder.get(), root);
}

// A path that the kernel would not resolve beneath the drive's folder (a link with an absolute
// target, or one that leads out and back in) is followed anyway when where it lands lies
// inside: the entry is found first without creating anything, checked, then opened again
// through its descriptor in the mode asked for.
int open_if_it_lands_inside(int folder_fd, const std::string& relative, int flags) {
  struct stat root;
  const Descriptor found(checked_descriptor(openat(
      folder_fd, relative.c_str(), O_PATH | O_CLOEXEC | (flags & (O_NOFOLLOW | O_DIRECTORY)))));
  if (found.get() < 0 || fstat(folder_fd, &root) != 0 || !entry_within(found.get(), root)) {
    errno = EXDEV;
    return -1;
  }
  if (flags & O_PATH)
    return fcntl(found.get(), F_DUPFD_CLOEXEC, 0);
  return ::open(descriptor_link(found.get()).c_str(), flags & ~(O_CREAT | O_EXCL | O_NOFOLLOW));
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
  // A path that climbs by ".." (a link such as ../store/current) is refused with EAGAIN when
  // anything on the system was renamed or mounted while the kernel walked it, lest the climb
  // escape: it is walked again.
  int fd = -1;
  for (int round = 0; round < beneath_rounds; ++round) {
    fd = static_cast<int>(syscall(SYS_openat2, folder.get(), relative.c_str(), &how, sizeof how));
    if (fd >= 0 || errno != EAGAIN)
      break;
  }
  if (fd < 0 && errno == ENOSYS)
    return open_without_links(folder.get(), relative, flags, mode);
  if (fd < 0 && errno == EXDEV)
    return open_if_it_lands_inside(folder.get(), relative, flags);
  return fd;
}

}  // namespace

int open_in_drive(const DriveRoot& root, std::string_view host_path, int flags, mode_t mode) {
  return checked_descriptor(open_beneath(root, host_path, flags, mode));
}

int reopen_in_drive(const DriveRoot& root, std::string_view host_path, int found, int flags) {
  flags &= ~(O_CREAT | O_EXCL | O_NOFOLLOW);
  const int fd = ::open(descriptor_link(found).c_str(), flags);
  if (fd >= 0 || errno != ENOENT || access("/proc/self/fd", F_OK) == 0)
    return checked_descriptor(fd);
  // Without /proc only the name leads to the entry. This open neither waits for a pipe nor takes
  // a terminal, and nothing but a swap of the entry in between could make it open another.
  const int again = open_in_drive(root, host_path, flags | O_NONBLOCK | O_NOCTTY);
  if (again < 0)
    return -1;
  struct stat looked, opened;
  if (fstat(found, &looked) != 0 || fstat(again, &opened) != 0 || !same_entry(looked, opened)) {
    ::close(again);
    errno = EAGAIN;
    return -1;
  }
  if (!(flags & O_NONBLOCK))
    fcntl(again, F_SETFL, fcntl(again, F_GETFL) & ~O_NONBLOCK);
  return again;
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
