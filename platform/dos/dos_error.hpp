#pragma once
// The error codes DOS hands back in AX when a call fails (carry set); 0 is success.
#include <cstdint>

namespace platform::dos {

enum class DosError : std::uint16_t {
  none = 0,
  file_not_found = 2,
  path_not_found = 3,
  too_many_open_files = 4,
  access_denied = 5,
  invalid_drive = 15,
  no_more_files = 18,
  drive_not_ready = 21,
};

}  // namespace platform::dos
