#pragma once
// The file chooser: a modal dialog for picking a file on any drive, by typing a directory and
// a file mask or by browsing a list of files, sub-directories and drives.
#include <string>
#include <string_view>

#include "tool_library/file_chooser/options.hpp"

namespace platform {
class Machine;
}

namespace tool_library {

// `search_text` is what the edit field first shows (a mask, a directory and mask, a drive, or
// nothing); on return it holds the last search text shown, such as "C:\SITE\*.HTM". `options`
// are kept by the caller from one opening to the next.
//
// The result is the chosen file: the current directory, a "\" unless it ends with one, and the
// file's whole entry line with "." as its 9th character ("C:\WORK\AB      .TXT" and the 28
// columns of size, date, time and flags). Empty when cancelled, or at once, changing nothing,
// when no window handle is free. The caller's current drive and directory are restored.
std::string file_chooser(platform::Machine& machine, std::string& search_text,
                         std::string_view title, FileChooserOptions& options);

}  // namespace tool_library
