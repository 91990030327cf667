#pragma once
// Interrupt 21h function 36h, get free disk space, answered from the host's statvfs.
#include <cstdint>
#include <filesystem>

namespace platform::dos {

// The registers of function 36h. In: DL = drive (0 = default, 1 = A:). Out: AX sectors per
// cluster, BX free clusters, CX bytes per sector, DX total clusters; AX = FFFFh for an invalid
// drive, the others then left as they came in.
struct FreeSpaceRegisters {
  std::uint16_t ax = 0;
  std::uint16_t bx = 0;
  std::uint16_t cx = 0;
  std::uint16_t dx = 0;
};

inline constexpr std::uint16_t invalid_drive_answer = 0xFFFF;

// The three factors for a host disk of `total_bytes` with `free_bytes` free.
FreeSpaceRegisters free_space_factors(std::uint64_t total_bytes, std::uint64_t free_bytes);

// The factors of the disk holding `folder`; a disk that cannot be read has no free and no total
// clusters.
FreeSpaceRegisters host_free_space(const std::filesystem::path& folder);

}  // namespace platform::dos
