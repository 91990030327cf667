#pragma once
// Reading the file chooser's list from the current directory.
#include <string_view>

#include "tool_library/file_chooser/list.hpp"
#include "tool_library/file_chooser/options.hpp"

namespace platform {
class Machine;
}

namespace tool_library {

// The volume label; the files that `search_text` finds (hidden and system ones too with "Tout");
// the sub-directories; then "[A:]" and one drive entry for each drive that drive count
// reports. With "Trié" the files and the directories are each sorted. At most 512 lines come
// from the directory, files first.
ListContents read_list_contents(platform::Machine& machine, std::string_view search_text,
                                const FileChooserOptions& options);

}  // namespace tool_library
