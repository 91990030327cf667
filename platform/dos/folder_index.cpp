#include "platform/dos/folder_index.hpp"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>

#include <algorithm>

#include "platform/dos/folder_stream.hpp"
#include "platform/dos/host_errors.hpp"
#include "platform/dos/host_paths.hpp"
#include "platform/dos/short_names.hpp"

namespace platform::dos {

namespace {

constexpr long nanoseconds_per_second = 1'000'000'000;
// Whole seconds may be FAT's two.
constexpr long whole_seconds_step = 2 * nanoseconds_per_second;
// A hashed short name has its "~" within its first three characters.
constexpr std::size_t hash_mark_within = 3;

// The local file systems, whose folder times change with every change of their entries as the
// kernel makes it. Overlayfs shows the times of its upper folder, where its changes are made.
constexpr long local_file_systems[] = {
    EXT4_SUPER_MAGIC, TMPFS_MAGIC,           BTRFS_SUPER_MAGIC, XFS_SUPER_MAGIC,
    F2FS_SUPER_MAGIC, OVERLAYFS_SUPER_MAGIC, RAMFS_MAGIC,
};

bool local(const struct statfs& file_system) {
  return std::find(std::begin(local_file_systems), std::end(local_file_systems),
                   static_cast<long>(file_system.f_type)) != std::end(local_file_systems);
}

// The step of a time stamp, from the nanoseconds it holds.
long step_of(const timespec& stamp) {
  if (stamp.tv_nsec == 0)
    return whole_seconds_step;
  long step = 1;
  while (step < nanoseconds_per_second && stamp.tv_nsec % (step * 10) == 0) step *= 10;
  return step;
}

long long nanoseconds_of(const timespec& time) {
  return time.tv_sec * 1LL * nanoseconds_per_second + time.tv_nsec;
}

timespec time_of(long long nanoseconds) {
  return {static_cast<time_t>(nanoseconds / nanoseconds_per_second),
          static_cast<long>(nanoseconds % nanoseconds_per_second)};
}

bool before(const timespec& a, const timespec& b) {
  return nanoseconds_of(a) < nanoseconds_of(b);
}

// `time` plus one of its steps.
long long one_step_after(const timespec& time) {
  return nanoseconds_of(time) + step_of(time);
}

// Whether a folder's host name is its DOS name itself, which no other spelling can take.
bool own_name(const DirectoryPlace& folder) {
  return !folder.dos.empty() && host_file_name(folder.host) == folder.dos.back();
}

bool same_time(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Only a hashed name has its "~" there; a name without one can be no entry's hashed name.
bool of_plain_form(std::string_view dos_name) {
  return dos_name.substr(0, hash_mark_within).find('~') == std::string_view::npos;
}

}  // namespace

FolderStamp stamp_of(const struct stat& status) {
  return {status.st_dev, status.st_ino, status.st_ctim, status.st_mtim};
}

bool same_stamp(const FolderStamp& a, const FolderStamp& b) {
  return a.device == b.device && a.inode == b.inode && same_time(a.changed, b.changed) &&
         same_time(a.modified, b.modified);
}

timespec settles_at(const FolderStamp& stamp) {
  return time_of(std::max(one_step_after(stamp.changed), one_step_after(stamp.modified)));
}

bool settled(const FolderStamp& stamp, timespec read_at) {
  return !before(read_at, settles_at(stamp));
}

timespec reading_time() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME_COARSE, &now);
  return now;
}

bool LocalDevices::keeps_times(int fd, dev_t device) {
  const auto known = std::find_if(known_.begin(), known_.end(),
                                  [&](const auto& entry) { return entry.first == device; });
  if (known != known_.end())
    return known->second;
  struct statfs file_system;
  const bool keeps = fstatfs(fd, &file_system) == 0 && local(file_system);
  known_.emplace_back(device, keeps);
  return keeps;
}

std::optional<FolderIndex> FolderIndex::read(int folder_fd, LocalDevices& devices) {
  // The clock before the status: a change after it is stamped no earlier.
  const timespec read_at = reading_time();
  FolderStream stream(
      checked_descriptor(openat(folder_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)));
  struct stat status;
  if (!stream.is_open() || fstat(stream.fd(), &status) != 0)
    return std::nullopt;
  FolderIndex index;
  index.stamp_ = stamp_of(status);
  index.keepable_ =
      settled(index.stamp_, read_at) && devices.keeps_times(stream.fd(), status.st_dev);
  while (const auto entry = stream.next()) {
    auto plain = plain_short_name(*entry);
    if (!plain)
      continue;
    const auto [spellings, added] = index.by_plain_name_.try_emplace(std::move(*plain));
    if (added)
      spellings->second.first = *entry;
    else
      spellings->second.several = true;
  }
  return index;
}

IndexAnswer FolderIndex::look_up(std::string_view dos_name) const {
  if (!of_plain_form(dos_name))
    return {};
  const auto found = by_plain_name_.find(std::string(dos_name));
  if (found == by_plain_name_.end())
    return {true, std::nullopt};
  // A single spelling keeps its plain name: a rival would be another spelling of it.
  if (found->second.several)
    return {};
  return {true, found->second.first};
}

bool FolderIndexes::unchanged(const std::string& folder, const FolderStamp& stamp) {
  struct stat status;
  return stat(folder.c_str(), &status) == 0 && same_stamp(stamp_of(status), stamp);
}

bool FolderIndexes::unchanged_folder(const std::string& folder, const FolderStamp& stamp) const {
  const int fd = vouched_fd(folder);
  if (fd < 0)
    return unchanged(folder, stamp);
  if (vouched_.status)
    return same_stamp(*vouched_.status, stamp);
  struct stat status;
  return fstat(fd, &status) == 0 && same_stamp(stamp_of(status), stamp);
}

FolderIndexes::Vouched::Vouched(FolderIndexes& indexes, const std::string& folder,
                                ReachedFolder reached)
    : indexes_(indexes) {
  indexes_.vouched_folder_ = &folder;
  indexes_.vouched_ = std::move(reached);
}

FolderIndexes::Vouched::~Vouched() {
  indexes_.vouched_folder_ = nullptr;
  indexes_.vouched_ = {};
}

int FolderIndexes::vouched_fd(const std::string& folder) const {
  const auto& held = vouched_.folder;
  return held && held->get() >= 0 && folder == *vouched_folder_ ? held->get() : -1;
}

IndexAnswer FolderIndexes::kept(const std::string& folder, std::string_view dos_name) {
  const auto kept = std::find_if(indexes_.begin(), indexes_.end(),
                                 [&](const auto& index) { return index.first == folder; });
  if (kept == indexes_.end())
    return {};
  if (!unchanged_folder(folder, kept->second.stamp())) {
    indexes_.erase(kept);
    return {};
  }
  indexes_.splice(indexes_.begin(), indexes_, kept);
  IndexAnswer answer = kept->second.look_up(dos_name);
  answer.vouched_fd = vouched_fd(folder);
  return answer;
}

IndexAnswer FolderIndexes::read(const std::string& folder, int folder_fd,
                                std::string_view dos_name) {
  if (!of_plain_form(dos_name))
    return {};
  auto index = FolderIndex::read(folder_fd, devices_);
  if (!index)
    return {};
  IndexAnswer answer = index->look_up(dos_name);
  if (index->keepable()) {
    std::erase_if(indexes_, [&](const auto& kept) { return kept.first == folder; });
    indexes_.emplace_front(folder, std::move(*index));
    if (indexes_.size() > kept_folders)
      indexes_.pop_back();
  }
  return answer;
}

bool FolderIndexes::hold_reached(Stamped& stamped, int above_fd, const DirectoryPlace& place) {
  const std::string entry(host_file_name(place.host));
  stamped.reached = std::make_shared<const Descriptor>(
      openat(above_fd, entry.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat status;
  if (stamped.reached->get() < 0 || fstat(stamped.reached->get(), &status) != 0)
    return false;
  stamped.reached_step = {stamp_of(status), nullptr, entry, own_name(place)};
  return true;
}

bool FolderIndexes::unchanged(const DirectoryPlace& root, const Stamped& stamped,
                              std::optional<FolderStamp>& reached_now) {
  const Steps& steps = stamped.looked_into;
  // Each folder below the drive's is still the one its entry leads to, and the DOS name still
  // the entry's; `now` is the status of the folder above as it is now, when its entry showed it.
  // The drive's folder is the one its setting names: it is asked with its first entry.
  std::optional<FolderStamp> now;
  for (std::size_t i = 1; i <= steps.size(); ++i) {
    const Step& below = i < steps.size() ? steps[i] : stamped.reached_step;
    const Step& above = steps[i - 1];
    struct stat status;
    if (below.own_name) {
      const bool asked =
          above.folder
              ? fstatat(above.folder->get(), below.entry.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0
              : fstatat(AT_FDCWD, host_entry_path(root.host, below.entry).c_str(), &status,
                        AT_SYMLINK_NOFOLLOW) == 0;
      if (!asked || !S_ISDIR(status.st_mode) || status.st_dev != below.stamp.device ||
          status.st_ino != below.stamp.inode)
        return false;
      now = stamp_of(status);
      continue;
    }
    // Another spelling in the folder above could take the name: its entries must be as they were.
    if (!now) {
      const bool asked = above.folder ? fstat(above.folder->get(), &status) == 0
                                      : stat(root.host.c_str(), &status) == 0;
      if (!asked)
        return false;
      now = stamp_of(status);
    }
    if (!same_stamp(*now, above.stamp))
      return false;
    now.reset();
  }
  reached_now = now;
  return true;
}

std::optional<DosResult<DirectoryPlace>> FolderIndexes::shared_walk(
    const DirectoryPlace& root, std::span<const std::string> names, ReachedFolder* reached) {
  const std::size_t count = names.size();
  for (const KeptWalk& other : walks_) {
    const Steps& steps = other.stamped.looked_into;
    if (other.root != root.host || steps.empty() || other.names.size() < count ||
        !std::equal(names.begin(), names.end() - 1, other.names.begin()))
      continue;
    // All its own names: the folder they lead to is one the other looked into. Else the last
    // name is looked up in the folder the others lead to, which must be held open (below the
    // drive's folder).
    const bool all_shared = other.names.size() > count && names.back() == other.names[count - 1];
    const std::size_t held = all_shared ? count : count - 1;
    if (held == 0 || held >= steps.size())
      continue;
    Stamped shared{{steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(held)},
                   steps[held].folder,
                   steps[held]};
    std::optional<FolderStamp> reached_now;
    if (!unchanged(root, shared, reached_now))
      continue;
    DirectoryPlace place = other.place;
    while (place.dos.size() > held) {
      place.dos.pop_back();
      place.host = host_parent_folder(place.host);
    }
    if (!all_shared) {
      auto found = [&] {
        // The folder the shared steps lead to is open: the lookup looks into it.
        const Vouched looking(*this, place.host, {shared.reached, reached_now});
        return walk_directories(place, names.last(1), this);
      }();
      if (!found)
        return found;
      shared.looked_into.push_back(steps[held]);
      if (!hold_reached(shared, steps[held].folder->get(), *found))
        return found;
      reached_now.reset();
      place = std::move(*found);
    }
    if (reached)
      *reached = {shared.reached, reached_now};
    walks_.push_front(
        {root.host, {names.begin(), names.end()}, place, std::move(shared), {}, false});
    if (walks_.size() > kept_folders)
      walks_.pop_back();
    return walks_.front().place;
  }
  return std::nullopt;
}

DosResult<DirectoryPlace> FolderIndexes::walk(const DirectoryPlace& root,
                                              std::span<const std::string> names,
                                              ReachedFolder* reached) {
  auto kept = std::find_if(walks_.begin(), walks_.end(), [&](const KeptWalk& walk) {
    return std::equal(walk.names.begin(), walk.names.end(), names.begin(), names.end()) &&
           walk.root == root.host;
  });
  if (kept != walks_.end() && !kept->stamped.looked_into.empty()) {
    std::optional<FolderStamp> reached_now;
    if (unchanged(root, kept->stamped, reached_now)) {
      walks_.splice(walks_.begin(), walks_, kept);
      if (reached)
        *reached = {kept->stamped.reached, reached_now};
      return kept->place;
    }
    kept->stamped = {};
  }
  if (kept == walks_.end())
    if (auto shared = shared_walk(root, names, reached))
      return std::move(*shared);
  // Each folder is stamped just before the walk looks into it: when they are all as stamped
  // later, what the walk saw still stands. The drive's folder is taken as its setting names it,
  // links and all; below it every step must be a folder itself, whose entry then cannot change
  // while its parent stays the same.
  const timespec read_at = reading_time();
  const bool stamping =
      kept == walks_.end() || (!kept->never_kept && !before(read_at, kept->retry_at));
  bool stampable = stamping;
  Stamped stamped;
  std::shared_ptr<const Descriptor> at;
  // The lookup that follows a stamp looks into the folder just stamped, open already.
  std::string looking_into;
  std::optional<Vouched> looking;
  const auto stamp = [&](const DirectoryPlace& folder) {
    looking.reset();
    if (!stampable)
      return;
    const std::string name(host_file_name(folder.host));
    at = std::make_shared<const Descriptor>(
        at ? openat(at->get(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)
           : ::open(root.host.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat status;
    stampable = at->get() >= 0 && fstat(at->get(), &status) == 0 &&
                devices_.keeps_times(at->get(), status.st_dev);
    if (!stampable)
      return;
    stamped.looked_into.push_back(
        {stamp_of(status), stamped.looked_into.empty() ? nullptr : at, name, own_name(folder)});
    looking_into = folder.host;
    looking.emplace(*this, looking_into, ReachedFolder{at, std::nullopt});
  };
  auto place = walk_directories(root, names, this, stamp);
  looking.reset();
  if (!place) {
    if (kept != walks_.end())
      walks_.erase(kept);
    return place;
  }
  if (kept == walks_.end()) {
    walks_.push_front({root.host, {names.begin(), names.end()}, {}, {}, {}, false});
    kept = walks_.begin();
    if (walks_.size() > kept_folders)
      walks_.pop_back();
  }
  kept->place = *place;
  if (!stamping)
    return place;
  // A link on the way, or a file system whose times may lag, stays so for the run.
  if (!stampable || !at || !hold_reached(stamped, at->get(), *place)) {
    kept->never_kept = true;
    return place;
  }
  // Kept once every folder has settled; until then, walked afresh without stamps.
  timespec settled_by = read_at;
  for (const Step& step : stamped.looked_into)
    if (before(settled_by, settles_at(step.stamp)))
      settled_by = settles_at(step.stamp);
  if (!before(read_at, settled_by)) {
    kept->stamped = std::move(stamped);
    if (reached)
      *reached = {kept->stamped.reached, std::nullopt};
  } else
    kept->retry_at = settled_by;
  return place;
}

}  // namespace platform::dos
