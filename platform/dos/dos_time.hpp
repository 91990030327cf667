#pragma once
// DOS time and date words of a host time stamp.
#include <cstdint>
#include <ctime>

namespace platform::dos {

struct DosTimestamp {
  std::uint16_t time = 0;  // bits 15-11 hours, 10-5 minutes, 4-0 seconds / 2
  std::uint16_t date = 0;  // bits 15-9 years since 1980, 8-5 month, 4-0 day
};

// In local time, as DOS keeps its clock. The words hold 1980 to 2107 only: earlier times show
// as the first moment of 1980, later ones as the last of 2107.
DosTimestamp dos_timestamp(std::time_t when);

}  // namespace platform::dos
