#include "platform/dos/folder_walk.hpp"

#include <vector>

#include "platform/dos/fcb_name.hpp"

namespace platform::dos {

DosResult<OpenFolder> walk_folders(DriveFolders& folders, std::span<const std::string> names) {
  auto root = folders.root();
  if (!root)
    return DosError::drive_not_ready;
  // The folders walked through, so that ".." goes back to the one the walk came from.
  std::vector<OpenFolder> path;
  path.push_back(std::move(*root));
  for (const std::string& name : names) {
    if (name == ".")
      continue;
    if (name == "..") {
      // DOS keeps a path inside its drive: ".." at the root stays there.
      if (path.size() > 1)
        path.pop_back();
      continue;
    }
    auto next = has_wildcards(name) ? std::nullopt : folders.step(path.back(), name);
    if (!next)
      return DosError::path_not_found;
    path.push_back(std::move(*next));
  }
  return std::move(path.back());
}

}  // namespace platform::dos
