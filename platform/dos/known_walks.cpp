#include "platform/dos/known_walks.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/dos/host_paths.hpp"
#include "platform/letter_case.hpp"

namespace platform::dos {

namespace {

bool same_folder(const struct stat& status, const FolderStamp& stamp) {
  return S_ISDIR(status.st_mode) && status.st_dev == stamp.device && status.st_ino == stamp.inode;
}

// Spelt as its DOS name: no spelling comes before it, so it keeps the name even in a folder
// that is not looked at again.
bool spelt_upper(const OpenFolder& folder) {
  const auto name = host_file_name(folder.host);
  return folder.name_held &&
         std::none_of(name.begin(), name.end(), [](char c) { return upper_case(c) != c; });
}

}  // namespace

std::optional<OpenFolder> KnownWalks::walk_again(const std::string& drive_folder,
                                                 std::span<const std::string> names) const {
  const auto walk = std::find_if(walks_.rbegin(), walks_.rend(), [&](const Walk& known) {
    return std::equal(names.begin(), names.end(), known.names.begin(), known.names.end());
  });
  if (walk == walks_.rend())
    return std::nullopt;
  timespec looked_at = reading_time();
  struct stat status;
  if (stat(drive_folder.c_str(), &status) != 0 || !same_folder(status, walk->root) ||
      !same_stamp(stamp_of(status), walk->root))
    return std::nullopt;
  int from = walk->root_fd->get();
  for (const Hop& hop : walk->hops) {
    looked_at = reading_time();
    if (fstatat(from, hop.relative.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
        !same_folder(status, hop.stamp))
      return std::nullopt;
    // The next hop takes its first name from this folder as it was.
    if (&hop != &walk->hops.back() && !same_stamp(stamp_of(status), hop.stamp))
      return std::nullopt;
    from = hop.fd->get();
  }
  const auto& end = walk->hops.empty() ? walk->root_fd : walk->hops.back().fd;
  return OpenFolder{end, stamp_of(status), looked_at, walk->above, walk->dos, walk->host};
}

void KnownWalks::remember(std::span<const std::string> names, std::span<const OpenFolder> reached) {
  if (reached.empty())
    return;
  const OpenFolder& end = reached.back();
  Walk walk{{names.begin(), names.end()},
            reached.front().stamp,
            reached.front().fd,
            {},
            end.above,
            end.dos,
            end.host};
  for (std::size_t from = 0; from + 1 < reached.size();) {
    // Only a folder whose times showed every change of its entries when it was looked at
    // tells, by the same times later, that its names lead where they led.
    const OpenFolder& start = reached[from];
    const OpenFolder& next = reached[from + 1];
    if (!settled(start.stamp, start.looked_at) || next.through_link || !next.name_held)
      return;
    std::size_t to = from + 1;
    std::string relative(host_file_name(next.host));
    if (to + 1 < reached.size() && !reached[to + 1].through_link && spelt_upper(reached[to + 1])) {
      relative.append("/").append(host_file_name(reached[to + 1].host));
      ++to;
    }
    walk.hops.push_back({std::move(relative), reached[to].stamp, reached[to].fd});
    from = to;
  }
  std::erase_if(walks_, [&](const Walk& known) { return known.names == walk.names; });
  if (walks_.size() == kept_walks)
    walks_.erase(walks_.begin());
  walks_.push_back(std::move(walk));
}

}  // namespace platform::dos
