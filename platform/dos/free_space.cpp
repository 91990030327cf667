#include "platform/dos/free_space.hpp"

#include <sys/statvfs.h>

#include <algorithm>

namespace platform::dos {

namespace {

constexpr std::uint64_t bytes_per_sector = 512;
constexpr std::uint64_t max_sectors_per_cluster = 64;
constexpr std::uint64_t max_clusters = 0xFFFF;

}  // namespace

// DOS answers in 16-bit registers: with 512-byte sectors, at most 64 sectors a cluster and
// 65,535 clusters, a drive holds under 2 GB, and callers that multiply the three factors into
// a signed 32-bit count never see it turn negative. A larger host disk is reported as a full
// drive of that size would be.
FreeSpaceRegisters free_space_factors(std::uint64_t total_bytes, std::uint64_t free_bytes) {
  const std::uint64_t total_sectors = total_bytes / bytes_per_sector;
  std::uint64_t sectors_per_cluster = 1;
  while (sectors_per_cluster < max_sectors_per_cluster &&
         total_sectors / sectors_per_cluster > max_clusters)
    sectors_per_cluster *= 2;
  const auto clusters = [&](std::uint64_t bytes) {
    return static_cast<std::uint16_t>(
        std::min(bytes / bytes_per_sector / sectors_per_cluster, max_clusters));
  };
  return {static_cast<std::uint16_t>(sectors_per_cluster), clusters(free_bytes),
          static_cast<std::uint16_t>(bytes_per_sector), clusters(total_bytes)};
}

FreeSpaceRegisters host_free_space(const std::filesystem::path& folder) {
  struct statvfs disk;
  if (statvfs(folder.c_str(), &disk) != 0)
    return free_space_factors(0, 0);
  const std::uint64_t block = disk.f_frsize ? disk.f_frsize : disk.f_bsize;
  return free_space_factors(block * disk.f_blocks, block * disk.f_bavail);
}

}  // namespace platform::dos
