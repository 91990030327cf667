/*
 * Multiplies statvfs's count of available blocks by its fragment size, or by the block size when
 * that is zero.
 */
#include "platform/disk_space.hpp"

#include <sys/statvfs.h>

namespace platform {

std::optional<std::uint64_t> host_free_bytes(const std::filesystem::path& folder) {
  struct statvfs disk;
  if (statvfs(folder.c_str(), &disk) != 0)
    return std::nullopt;
  const std::uint64_t block = disk.f_frsize ? disk.f_frsize : disk.f_bsize;
  return block * disk.f_bavail;
}

}  // namespace platform
