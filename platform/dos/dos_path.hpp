#pragma once
// DOS paths: parsing "C:\SITE\PATRO\LETTREA.HTM" as DOS reads it, and walking its directories
// over the host folders of a drive, never above the drive's own folder.
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos_error.hpp"
#include "platform/dos/drive.hpp"

namespace platform::dos {

class FolderIndexes;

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

// Called with each folder a walk is about to look a name up in.
using BeforeLookup = std::function<void(const DirectoryPlace& folder)>;

// Walks `names` from `start` through directories of the host; "." stays, ".." climbs and stops
// at the root. Path not found when a name is no directory. Names are looked up through
// `indexes` when given.
DosResult<DirectoryPlace> walk_directories(DirectoryPlace start, std::span<const std::string> names,
                                           FolderIndexes* indexes = nullptr,
                                           const BeforeLookup& before_lookup = {});

// The path of a place from its drive's root, "\" for the root itself: "\SITE\PATRO".
std::string directory_text(const DirectoryPlace& place);

}  // namespace platform::dos
