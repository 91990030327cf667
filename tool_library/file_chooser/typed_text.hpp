#pragma once
// The file chooser's texts: the typed text made into a drive, a directory and a file mask, and
// the search text built back from the current directory and the mask.
#include <cstddef>
#include <string>
#include <string_view>

namespace tool_library {

// The last part of a text, after its last ":" or "\", as a file mask: a lone extension gets
// its "*", nothing but "*" and blanks becomes "*.*", and the name and extension are cut to 8
// and 3 characters.
struct FileMask {
  std::string mask;
  std::size_t taken = 0;  // the characters of the text it was taken from
};
FileMask split_off_file_mask(std::string_view text);

// What a typed text asks for once it is in upper case without blanks.
struct TypedText {
  std::string text;       // as it is applied, e.g. "A:\DATA\REPORT.TEXT"
  std::string file_mask;  // "REPORT.TEX"
  bool has_path = false;  // a drive or a directory before the mask
  std::string drive;      // the first two characters when the text holds ":", else empty
  std::string directory;  // between the drive and the mask, without a closing "\": "\DATA"
};
TypedText parse_typed_text(std::string_view field_text);

// The directory, a "\" unless it already ends with one, and the name: "C:\WORK\*.*", "C:\*.*".
std::string in_directory(std::string_view directory, std::string_view name);

}  // namespace tool_library
