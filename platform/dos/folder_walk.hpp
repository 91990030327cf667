#pragma once
// Walking DOS directory names over a drive's folders, always from the drive's folder by its
// path: a place is never answered from memory, each walk meets the folders as they are (one
// made lately with fewer statuses, see known_walks.hpp).
#include <span>
#include <string>

#include "platform/dos/dos_error.hpp"
#include "platform/dos/drive_folders.hpp"
#include "platform/dos/open_folder.hpp"

namespace platform::dos {

// Walks `names` (normalised DOS names) from the drive's folder: "." stays, ".." climbs and
// stops at the root, any other name must be a folder DOS sees. Path not found when one is not,
// drive not ready when the drive's folder is not there.
DosResult<OpenFolder> walk_folders(DriveFolders& folders, std::span<const std::string> names);

}  // namespace platform::dos
