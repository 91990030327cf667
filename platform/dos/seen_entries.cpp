/*
 * Decides what DOS may see of a host folder: first cheaply, from the type a folder read gives,
 * then from a status of the entry itself.
 */
#include "platform/dos/seen_entries.hpp"

#include <dirent.h>
#include <fcntl.h>

#include <cerrno>

#include "platform/dos/host_paths.hpp"

namespace platform::dos {

namespace {

bool seen_kind(mode_t mode) {
  return S_ISREG(mode) || S_ISDIR(mode);
}

}  // namespace

bool may_be_seen(unsigned char type) {
  return type == DT_REG || type == DT_DIR || type == DT_LNK || type == DT_UNKNOWN;
}

EntryLook look_at_entry(const DriveRoot& root, const OpenFolder& folder, const char* name) {
  struct stat own;
  // Only ENOENT counts as missing; after another failure, such as EACCES, the entry is unseen but
  // not reported as absent.
  if (fstatat(folder.fd->get(), name, &own, AT_SYMLINK_NOFOLLOW) != 0)
    return {std::nullopt, false, errno == ENOENT};
  if (seen_kind(own.st_mode))
    return {own};
  if (!S_ISLNK(own.st_mode))
    return {};
  auto target = status_in_drive(root, host_entry_path(folder.host, name), true);
  if (!target || !seen_kind(target->st_mode))
    return {std::nullopt, true};
  return {target, true};
}

}  // namespace platform::dos
