#pragma once
// Find first and find next over an open folder, with DOS's attribute masks.
#include <cstdint>
#include <string_view>

#include "platform/dos/dos_error.hpp"
#include "platform/dos/drive.hpp"
#include "platform/dos/find_data.hpp"
#include "platform/dos/open_folder.hpp"

namespace platform::dos {

// DOS returns an entry when its hidden, system and directory bits all lie within the mask;
// read-only and archive never matter. So a file both hidden and system needs both bits.
bool within_mask(std::uint8_t attributes, std::uint8_t mask);

// Starts a search of `folder` of `drive` for the entries whose DOS names match `name` (an
// upper-case DOS name, * and ? allowed) within `mask`, and fills `data` with the first. With
// the volume label bit in the mask the drive's label alone is looked for. A name without
// wildcards is looked up, not searched for.
DosError find_first_in(const Drive& drive, const OpenFolder& folder, std::string_view name,
                       std::uint8_t mask, FindData& data);
// The next entry of the search `data` carries; no more files once it has run out.
DosError find_next_in(FindData& data);

}  // namespace platform::dos
