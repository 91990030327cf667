#pragma once
// The entry line: a 40-character text describing one file, directory, volume label or drive.
#include <string>

namespace tool_library {

inline constexpr int entry_line_length = 40;

// "                       00/00/00 00:00   ": every entry line starts as this, and the directory
// listing writes its fields into fixed columns of it.
std::string entry_line_template();

}  // namespace tool_library
