#include "platform/dos/folder_walk.hpp"

#include <algorithm>
#include <vector>

#include "platform/dos/fcb_name.hpp"

namespace platform::dos {

DosResult<OpenFolder> walk_folders(DriveFolders& folders, std::span<const std::string> names) {
  // A walk that never climbs may be walked again known.
  const bool climbs = std::find(names.begin(), names.end(), "..") != names.end();
  if (!climbs)
    if (auto known = folders.known_walks().walk_again(folders.drive_root().folder, names))
      return std::move(*known);
  auto root = folders.root();
  if (!root)
    return DosError::drive_not_ready;
  // The folders walked through, so that ".." goes back to the one the walk came from.
  std::vector<OpenFolder> path;
  OpenFolder here = std::move(*root);
  std::vector<std::string> dos;
  dos.reserve(names.size());
  for (const std::string& name : names) {
    if (name == ".")
      continue;
    if (name == "..") {
      // DOS keeps a path inside its drive: ".." at the root stays there.
      if (!path.empty()) {
        here = std::move(path.back());
        path.pop_back();
        dos.pop_back();
      }
      continue;
    }
    auto next = has_wildcards(name) ? std::nullopt : folders.step(here, name);
    if (!next)
      return DosError::path_not_found;
    path.push_back(std::move(here));
    here = std::move(*next);
    dos.push_back(name);
  }
  here.dos = std::move(dos);
  if (!climbs) {
    // Every folder the walk stood in, the drive's first.
    path.push_back(here);
    folders.known_walks().remember(names, path);
  }
  return here;
}

}  // namespace platform::dos
