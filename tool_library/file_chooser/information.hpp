#pragma once
// The file chooser's information box: the drive's label and free space, and what the listed
// directory holds.
#include <cstdint>
#include <string>
#include <string_view>

#include "tool_library/file_chooser/list.hpp"

namespace platform {
class Machine;
}

namespace tool_library {

// The box's lines, separated by "|": an empty line, the drive text, the label and the free
// bytes, a dashed line as long, then the files, their total size and the sub-directories, each
// word in the singular for 0 and 1.
std::string information_message(std::string_view drive_text, std::string_view volume_label,
                                std::int32_t free_bytes, int files, std::int64_t total_size,
                                int subdirectories);

// Shows the box for `drive_text` (empty: the default drive) and what `list` holds, in the
// current window, with a single "OK".
void information_box(platform::Machine& machine, std::string_view drive_text,
                     const FileChooserList& list);

}  // namespace tool_library
