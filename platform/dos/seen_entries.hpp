#pragma once
// Which host entries DOS sees: regular files and folders, and symbolic links that lead to one
// of them within the drive's folder (anywhere with wide links). A pipe, a socket or a device has
// no DOS meaning as a file, and a link that leads out or nowhere is as good as absent; none of
// them is found, listed or opened, and none takes a name from an entry that is seen.
#include <sys/stat.h>

#include <optional>
#include <string_view>

#include "platform/dos/drive_access.hpp"

namespace platform::dos {

// Whether an entry of folder type `type` (a DT_ value) may be seen: DT_UNKNOWN and links may,
// their status tells.
bool may_be_seen(unsigned char type);

// What entry `name` of the host folder `folder` shows DOS, given its own status `own` (a link's
// own): the status of what it is or leads to, nullopt when DOS does not see it.
std::optional<struct stat> seen_status(const DriveRoot& root, std::string_view folder,
                                       std::string_view name, const struct stat& own);

}  // namespace platform::dos
