#pragma once
// The directory listing: every entry DOS finds for a search pattern, as an entry line.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Machine;
}

namespace tool_library {

// At most this many entry lines come from directory listings.
inline constexpr std::int16_t listing_line_cap = 512;

// DOS attribute masks the chooser uses.
inline constexpr int mask_ordinary = 0, mask_hidden = 2, mask_system = 4, mask_hidden_system = 6,
                     mask_volume_label = 8, mask_directory = 16;

// Entry list: text array indexed from 1; entry k is list[k - 1]. The listing appends after
// `count` (growing the vector when needed), never clears it.
using EntryList = std::vector<std::string>;

// Appends an entry line for each entry matching `pattern` (a DOS path that may end in
// wildcards) whose attribute byte holds every bit of `mask`, until the count reaches
// listing_line_cap. The entry "." is left out, ".." kept. Sizes are added to `total_size`
// except for the masks 8 and 16. A pattern that finds nothing (missing folder, drive not
// ready) adds nothing; a search that fails midway keeps the lines found so far. A negative
// count is an illegal function call.
//
// Size column (columns 13-21): below 100,000,000 bytes the size in bytes; from there on, so
// that nine digits never run into the extension nor lose their last one, the whole mebibytes
// (1,048,576 bytes, rounded down) followed by " Mo": "    95 Mo".
void directory_listing(platform::Machine& machine, std::string_view pattern, int mask,
                       EntryList& list, std::int16_t& count, std::int64_t& total_size);

// The 9-column size field of an entry line for a size in bytes.
std::string size_column(std::int32_t size);

}  // namespace tool_library
