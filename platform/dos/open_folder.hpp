#pragma once
// An open folder of a drive, the unit the DOS layer passes around: walks hand it out, lookups,
// searches and the file statements take it. Each is reached by a walk from the drive's folder,
// every step opened beneath the one before (only a link goes back to the drive's folder), so it
// is the folder its DOS path names at the moment of the walk, and inside the drive by
// construction.
#include <time.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/descriptor.hpp"
#include "platform/dos/folder_stamp.hpp"

namespace platform::dos {

struct OpenFolder {
  std::shared_ptr<const Descriptor> fd;     // O_PATH, for looking at entries by name
  FolderStamp stamp;                        // the folder as the step that reached it saw it
  timespec looked_at{};                     // the clock before that status was asked
  std::shared_ptr<const Descriptor> above;  // the folder above it; itself at the root
  std::vector<std::string> dos;             // its DOS names from the drive's root
  std::string host;                         // its host path, the drive's folder and host names
  // How the step that reached it went: through a link; by a spelling that keeps its DOS name
  // whatever else the folder above may come to hold (all upper case, or all lower case with
  // no upper-case spelling beside it).
  bool through_link = false;
  bool name_held = false;
};

}  // namespace platform::dos
