#pragma once
// Which host entries DOS sees: regular files and folders, and symbolic links that lead to one
// of them within the drive's folder (anywhere with wide links). A pipe, a socket or a device has
// no DOS meaning as a file, and a link that leads out or nowhere is as good as absent; none of
// them is found, listed or opened, and none takes a name from an entry that is seen.
#include <sys/stat.h>

#include <optional>
#include <string_view>

#include "platform/dos/drive_access.hpp"
#include "platform/dos/open_folder.hpp"

namespace platform::dos {

// Whether an entry of folder type `type` (a DT_ value) may be seen: DT_UNKNOWN and links may,
// their status tells.
bool may_be_seen(unsigned char type);

// Entry `name` of `folder` as DOS sees it, asked of the folder itself (no link followed but a
// last one, within the drive's rules): the status of what it is or leads to, nullopt when DOS
// does not see it; `missing` when the folder has no entry of that name at all.
struct EntryLook {
  std::optional<struct stat> seen;
  bool link = false;
  bool missing = false;
};
EntryLook look_at_entry(const DriveRoot& root, const OpenFolder& folder, const char* name);

}  // namespace platform::dos
