#pragma once
// DOS paths: parsing "C:\SITE\PATRO\LETTREA.HTM" as DOS reads it.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::dos {

// The buffers DOS hands paths in hold 128 bytes with the closing NUL.
inline constexpr std::size_t max_path_length = 127;
// DOS keeps at most 64 characters of a current directory ("\SITE\PATRO" counts 11).
inline constexpr std::size_t max_directory_length = 64;

struct DosPath {
  std::optional<int> drive;  // 0 = A:, when the path names one
  bool from_root = false;    // begins with "\" (after the drive)
  // Normalised names; the last is empty when the path ends with "\" or names only a drive.
  std::vector<std::string> names;
};

// One name as DOS reads it: the blanks before the dot and at the end are padding ("MY      .DIR"
// is MY.DIR), letters go to upper case, base and extension are cut to 8 and 3 characters.
// Nullopt for a name DOS refuses; * and ? only where `wildcards` allows.
std::optional<std::string> normalise_name(std::string_view name, bool wildcards);

// Splits a path at "\" (or "/") and normalises its names, wildcards allowed in the last one.
// Nullopt for a path DOS refuses: a drive outside A to Z, an empty name inside, a bad name, or
// more than `max_path_length` characters.
std::optional<DosPath> parse_dos_path(std::string_view text);

// The path of a directory from its drive's root, given its names, "\" for the root itself:
// "\SITE\PATRO".
std::string directory_text(std::span<const std::string> names);

}  // namespace platform::dos
