#pragma once
// What a run keeps of host folders between lookups, for as long as a lookup can never answer
// differently from a fresh read: the plain names of a folder's entries, and where a walk from a
// drive's folder led (the site folder of every letter page probe).
//
// A folder's entries change only with its change and modification times, so what was read of
// it stands while it is the same folder (device and inode) with the same times. But a file
// system stamps times in steps of its granularity: a change within the step of the folder's
// last change leaves its times as they were. So, as git does with its index, nothing read
// within one step of the folder's last change is kept; the next lookup reads again. The kernel
// does not tell the step: it is taken as the largest power of ten that the stamp's nanoseconds
// are a multiple of (2 s for whole seconds, as FAT's are), which finer stamps rarely are. File
// systems whose times may lag behind their entries (network ones) are never kept.
#include <sys/stat.h>

#include <cstddef>
#include <ctime>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/dos/descriptor.hpp"
#include "platform/dos/dos_path.hpp"
#include "platform/dos/drive.hpp"

namespace platform::dos {

// A folder as its status shows it: which one it is, and when its entries last changed.
struct FolderStamp {
  dev_t device = 0;
  ino_t inode = 0;
  timespec changed{};
  timespec modified{};
};

// The stamp of `status`, a folder's.
FolderStamp stamp_of(const struct stat& status);
bool same_stamp(const FolderStamp& a, const FolderStamp& b);

// When what is read of a folder stamped `stamp` may first be kept: one step of its times after
// its last change. A reading that begins then or later (by the coarse real-time clock, which
// file times are taken from) sees every change after it in the times.
timespec settles_at(const FolderStamp& stamp);
bool settled(const FolderStamp& stamp, timespec read_at);

// The coarse real-time clock, read before a folder is.
timespec reading_time();

// Whether folders lie on a local file system whose times follow their entries, asked once for
// each device: its file system stays what it is while it is mounted.
class LocalDevices {
 public:
  // Of the folder open as `fd`, on `device`.
  bool keeps_times(int fd, dev_t device);

 private:
  std::vector<std::pair<dev_t, bool>> known_;
};

// The folder a kept walk leads to, held open, and its status as the walk's check found it when
// the check asked it (its entry alone asked of its parent).
struct ReachedFolder {
  std::shared_ptr<const Descriptor> folder;
  std::optional<FolderStamp> status;
};

// What an index says of a DOS name in its folder.
struct IndexAnswer {
  // False when the index cannot tell (the name may be hashed, or several spellings hold it):
  // the folder is to be read.
  bool known = false;
  std::optional<std::string> host_name;  // when known, the entry that has it, if any
  // The folder held open, when a kept index answered for the folder a walk vouched for: the
  // entry's status is asked through it rather than by its path. -1 otherwise.
  int vouched_fd = -1;
};

// The entries of one folder read once, by plain short name (their DOS 8.3 form in upper case).
class FolderIndex {
 public:
  // Reads the folder open as `folder_fd` (borrowed) whole; nullopt when it cannot be read.
  static std::optional<FolderIndex> read(int folder_fd, LocalDevices& devices);

  // Which entry the DOS name `dos_name` (upper case, no wildcards) stands for, when the plain
  // names alone tell: a name of the hashed form, or one that several host spellings share, is
  // left to the rules of short names.
  IndexAnswer look_up(std::string_view dos_name) const;

  const FolderStamp& stamp() const { return stamp_; }
  // Whether it may be kept for later lookups.
  bool keepable() const { return keepable_; }

 private:
  struct Spellings {
    std::string first;     // in the folder's order
    bool several = false;  // other entries have the same plain name
  };
  FolderStamp stamp_;
  bool keepable_ = false;
  std::unordered_map<std::string, Spellings> by_plain_name_;
};

// What a run keeps: the indexes of folders, by host folder, and the walks from drives' folders.
class FolderIndexes {
 public:
  // What the kept index of `folder` says of `dos_name`, when one is kept and the folder is still
  // as it was read (one status of the folder); not known otherwise.
  IndexAnswer kept(const std::string& folder, std::string_view dos_name);
  // Reads `folder`, open as `folder_fd`, afresh and answers from that, keeping the index when
  // it may be kept.
  IndexAnswer read(const std::string& folder, int folder_fd, std::string_view dos_name);

  // Whether `folder` is still as it was when stamped `stamp`.
  static bool unchanged(const std::string& folder, const FolderStamp& stamp);

  // The folder a walk just vouched for, held open, when it is `folder`; -1 otherwise.
  int vouched_fd(const std::string& folder) const;

  // Where `names` (plain DOS names of directories) lead from `root`, a drive's folder: where a
  // walk kept from before led, when every folder it looked into is as it was and no step was a
  // link (one status per folder looked into); else what walking the names finds, each folder
  // stamped just before it is looked into, kept when it may be. A kept walk also hands over, in
  // `reached`, the folder it leads to, held open: its parent being as it was, it is the folder
  // the path names.
  DosResult<DirectoryPlace> walk(const DirectoryPlace& root, std::span<const std::string> names,
                                 ReachedFolder* reached = nullptr);

  // While a Vouched lasts, the status of `folder` (which outlives it) is asked through `reached`
  // (from walk), or taken as the walk found it, instead of by its path: for the one lookup that
  // follows the walk.
  class Vouched {
   public:
    Vouched(FolderIndexes& indexes, const std::string& folder, ReachedFolder reached);
    ~Vouched();
    Vouched(const Vouched&) = delete;
    Vouched& operator=(const Vouched&) = delete;

   private:
    FolderIndexes& indexes_;
  };

 private:
  // A folder a walk looked into, stamped before it. Below the drive's folder it is held open:
  // while its parent stays the same, so does the folder its name leads to.
  //
  // A folder whose host name is its DOS name itself (upper case) keeps that short name whatever
  // else its parent holds: then the entry alone is asked of the parent, whose status shows the
  // folder as it is now.
  struct Step {
    FolderStamp stamp;
    std::shared_ptr<const Descriptor> folder;  // none for the drive's folder, asked by its path
    std::string entry;                         // its host name in the folder above, if any
    bool own_name = false;                     // that name is its DOS name
  };
  using Steps = std::vector<Step>;
  struct Stamped {
    Steps looked_into;
    std::shared_ptr<const Descriptor> reached;
    Step reached_step;  // the folder reached, with its identity (its times are its index's)
  };
  // Holds open the folder `place` that a walk reached from the folder open as `above_fd`, a
  // folder itself, into `stamped`; false when it is not there as one.
  static bool hold_reached(Stamped& stamped, int above_fd, const DirectoryPlace& place);
  struct KeptWalk {
    std::string root;  // the drive's folder it starts from
    std::vector<std::string> names;
    DirectoryPlace place;
    Stamped stamped;      // no steps while the walk may not be kept
    timespec retry_at{};  // when stamping it again may give a walk to keep
    bool never_kept = false;
  };
  // Whether `folder` is as stamped, asked through the folder a walk vouches for when it is that.
  bool unchanged_folder(const std::string& folder, const FolderStamp& stamp) const;
  // A walk for `names` made of the first steps of another kept walk that leads through the
  // same folders, when one does and they are as stamped: the last name looked up afresh in the
  // folder they lead to, or nothing to look up when `names` are all the other's.
  std::optional<DosResult<DirectoryPlace>> shared_walk(const DirectoryPlace& root,
                                                       std::span<const std::string> names,
                                                       ReachedFolder* reached);
  // Whether the folders of a kept walk from `root` are as stamped; the reached folder's status
  // as it is now, when its entry alone was asked, goes to `reached_now`.
  static bool unchanged(const DirectoryPlace& root, const Stamped& stamped,
                        std::optional<FolderStamp>& reached_now);

  // A run looks into a few folders (the site, its three letter folders): a few are kept.
  static constexpr std::size_t kept_folders = 8;
  std::list<std::pair<std::string, FolderIndex>> indexes_;  // the latest first
  std::list<KeptWalk> walks_;                               // the latest first
  LocalDevices devices_;
  const std::string* vouched_folder_ = nullptr;  // the caller's, while a Vouched lasts
  ReachedFolder vouched_;
};

}  // namespace platform::dos
