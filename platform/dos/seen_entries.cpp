#include "platform/dos/seen_entries.hpp"

#include <dirent.h>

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

std::optional<struct stat> seen_status(const DriveRoot& root, std::string_view folder,
                                       std::string_view name, const struct stat& own) {
  if (seen_kind(own.st_mode))
    return own;
  if (!S_ISLNK(own.st_mode))
    return std::nullopt;
  auto target = status_in_drive(root, host_entry_path(folder, name), true);
  if (!target || !seen_kind(target->st_mode))
    return std::nullopt;
  return target;
}

}  // namespace platform::dos
