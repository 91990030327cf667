#include "platform/dos/drive_folders.hpp"

#include <fcntl.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "platform/dos/fcb_name.hpp"
#include "platform/dos/host_errors.hpp"
#include "platform/dos/host_paths.hpp"
#include "platform/dos/seen_entries.hpp"
#include "platform/dos/short_names.hpp"
#include "platform/letter_case.hpp"

namespace platform::dos {

namespace {

// A lookup whose spellings vanish as it looks (a file renamed from one case to the other
// meanwhile) reads the folder again, a few times at most: the rename that races it is done
// long before the next read.
constexpr int lookup_rounds = 8;

// A folder opened for one read: its stream, the stamp of the status that reached it, and whether
// that status's times show every change of its entries since.
struct Reading {
  FolderStream stream;
  FolderStamp stamp;
  bool settled = false;
};

std::optional<Reading> start_reading(const OpenFolder& folder, LocalDevices& devices) {
  Reading reading{FolderStream(open_for_reading(folder.fd->get())), folder.stamp, false};
  if (!reading.stream.is_open())
    return std::nullopt;
  reading.settled = settled(folder.stamp, folder.looked_at) &&
                    devices.keeps_times(reading.stream.fd(), folder.stamp.device);
  return reading;
}

// Whether what was read holds every entry the folder had at that status, and may be kept under
// its times: they show no change since. A read that a rename crosses may miss the entry renamed
// under either of its names.
bool read_whole(const Reading& reading) {
  struct stat status;
  return reading.settled && fstat(reading.stream.fd(), &status) == 0 &&
         same_stamp(stamp_of(status), reading.stamp);
}

// A name with its closing NUL for the host's calls, built without allocating: every lookup
// asks the host of a name or two.
class HostCallName {
 public:
  explicit HostCallName(std::string_view name, bool lower = false) {
    for (std::size_t i = 0; i < name.size(); ++i) text_[i] = lower ? lower_case(name[i]) : name[i];
    text_[name.size()] = '\0';
  }
  const char* c_str() const { return text_.data(); }

 private:
  std::array<char, max_name_length + 1> text_;
};

std::shared_ptr<const Descriptor> shared_descriptor(int fd) {
  return std::make_shared<const Descriptor>(fd);
}

}  // namespace

DriveFolders::Kept* DriveFolders::kept(const FolderStamp& stamp) {
  for (auto at = kept_.begin(); at != kept_.end(); ++at)
    if (at->device == stamp.device && at->inode == stamp.inode) {
      kept_.splice(kept_.begin(), kept_, at);
      return &kept_.front();
    }
  return nullptr;
}

DriveFolders::Kept& DriveFolders::keep(const FolderStamp& stamp,
                                       std::shared_ptr<const Descriptor> fd) {
  if (Kept* found = kept(stamp))
    return *found;
  kept_.push_front(Kept{stamp.device, stamp.inode, std::move(fd), {}, nullptr, {}, nullptr});
  if (kept_.size() > kept_folders)
    kept_.pop_back();
  return kept_.front();
}

std::optional<OpenFolder> DriveFolders::root() {
  struct stat status;
  const timespec looked_at = reading_time();
  if (root_.folder.empty() || stat(root_.folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
    return std::nullopt;
  FolderStamp stamp = stamp_of(status);
  if (const Kept* found = kept(stamp))
    return OpenFolder{found->fd, stamp, looked_at, found->fd, {}, root_.folder};
  const int fd = checked_descriptor(::open(root_.folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (fd < 0)
    return std::nullopt;
  auto descriptor = shared_descriptor(fd);
  // The folder the descriptor holds is the one to answer for, whatever the path shows now.
  if (fstat(fd, &status) != 0)
    return std::nullopt;
  stamp = stamp_of(status);
  keep(stamp, descriptor);
  return OpenFolder{descriptor, stamp, looked_at, descriptor, {}, root_.folder};
}

std::optional<OpenFolder> DriveFolders::step(const OpenFolder& folder, std::string_view dos_name) {
  const timespec looked_at = reading_time();
  const auto found = look_up(folder, dos_name).entry;
  if (!found || !S_ISDIR(found->status.st_mode))
    return std::nullopt;
  OpenFolder next{nullptr,     stamp_of(found->status),
                  looked_at,   folder.fd,
                  {},          host_entry_path(folder.host, found->host_name),
                  found->link, found->held};
  if (const Kept* same = kept(next.stamp)) {
    next.fd = same->fd;
    return next;
  }
  // One name beneath the folder, no link followed: it cannot lead anywhere else. A link goes
  // back to the drive's folder, beneath which it must land.
  const int fd = found->link
                     ? open_in_drive(root_, next.host, O_PATH | O_DIRECTORY | O_CLOEXEC)
                     : checked_descriptor(openat(folder.fd->get(), found->host_name.c_str(),
                                                 O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (fd < 0)
    return std::nullopt;
  next.fd = shared_descriptor(fd);
  struct stat status;
  if (fstat(fd, &status) != 0)
    return std::nullopt;
  next.stamp = stamp_of(status);
  keep(next.stamp, next.fd);
  return next;
}

DriveFolders::Table DriveFolders::table(const OpenFolder& folder, bool fresh) {
  Kept& kept = keep(folder.stamp, folder.fd);
  if (!fresh && kept.table && same_stamp(kept.table_stamp, folder.stamp))
    return {kept.table, true};
  auto reading = start_reading(folder, devices_);
  if (!reading)
    return {nullptr, false};
  auto table = std::make_shared<const NameTable>(NameTable::read(reading->stream));
  const bool whole = read_whole(*reading);
  kept.table = whole ? table : nullptr;
  kept.table_stamp = reading->stamp;
  return {std::move(table), whole};
}

NameLookup DriveFolders::look_up(const OpenFolder& folder, std::string_view dos_name) {
  if (dos_name.size() > max_name_length)
    return {};
  // Without letters a name has one spelling only.
  const bool has_letters =
      std::any_of(dos_name.begin(), dos_name.end(), [](char c) { return lower_case(c) != c; });
  bool vanished = false;
  // The entry `spelling` when DOS sees it.
  const auto seen_as = [&](const char* spelling, bool held) -> std::optional<FoundEntry> {
    const EntryLook look = look_at_entry(root_, folder, spelling);
    vanished = vanished || look.missing;
    if (!look.seen)
      return std::nullopt;
    return FoundEntry{spelling, *look.seen, look.link, held};
  };
  Table read = table(folder, false);
  for (int round = 0; round < lookup_rounds; ++round) {
    // A folder that cannot be read may still be looked into by name; and where a change
    // crossed the read, or the table has been found out of date, the two spellings a DOS name
    // always has are looked at too.
    auto spellings =
        read.names ? read.names->spellings(dos_name) : NameTable::Spellings{true, true, {}};
    const bool named = !spellings.empty();
    if (!read.whole || (round > 0 && named))
      spellings.upper = spellings.lower = true;
    vanished = false;
    if (spellings.upper)
      if (auto found = seen_as(HostCallName(dos_name).c_str(), true))
        return {std::move(found)};
    // Where the whole folder was read and holds no upper-case spelling, nothing is before this.
    if (spellings.lower && has_letters)
      if (auto found =
              seen_as(HostCallName(dos_name, true).c_str(), read.whole && !spellings.upper))
        return {std::move(found)};
    for (const auto& mixed : spellings.mixed)
      if (auto found = seen_as(mixed.second.c_str(), false))
        return {std::move(found)};
    if (!vanished || !read.names)
      break;
    // A spelling the table named is gone: the folder is read again. One it did not name is
    // looked at again, as a rename may have crossed the two looks.
    if (named)
      read = table(folder, true);
  }
  const bool unreadable = read.names == nullptr;
  if (!unreadable && of_hashed_form(dos_name))
    if (const auto names = this->names(folder))
      if (const auto entry = names->find(dos_name))
        if (auto found = seen_as(std::string(entry->host_name).c_str(), false))
          return {std::move(found)};
  return {std::nullopt, unreadable};
}

std::shared_ptr<const FolderNames> DriveFolders::names(const OpenFolder& folder) {
  Kept& kept = keep(folder.stamp, folder.fd);
  if (kept.names && same_stamp(kept.names_stamp, folder.stamp))
    return kept.names;
  auto reading = start_reading(folder, devices_);
  if (!reading)
    return nullptr;
  const auto seen = [&](std::string_view host_name) {
    return look_at_entry(root_, folder, std::string(host_name).c_str()).seen.has_value();
  };
  auto names = std::make_shared<const FolderNames>(FolderNames::read(reading->stream, seen));
  const bool keepable = !names->asked_links() && read_whole(*reading);
  // The names hold every host name of the folder: only the latest few folders keep theirs.
  std::size_t holding = 0;
  for (Kept& other : kept_)
    if (&other != &kept && other.names && ++holding >= kept_names)
      other.names = nullptr;
  kept.names = keepable ? names : nullptr;
  kept.names_stamp = reading->stamp;
  return names;
}

std::optional<std::string> DriveFolders::dos_name_of(const OpenFolder& folder,
                                                     std::string_view host_name) {
  if (const auto plain = plain_short_name(host_name)) {
    const auto found = look_up(folder, plain->view()).entry;
    if (found && found->host_name == host_name)
      return std::string(*plain);
  }
  const auto names = this->names(folder);
  if (!names)
    return std::nullopt;
  const auto entry = names->find_host(host_name);
  if (!entry)
    return std::nullopt;
  return std::string(names->dos_name(*entry));
}

}  // namespace platform::dos
