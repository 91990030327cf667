#pragma once
// The folders of one drive as the DOS layer reaches them: every walk starts afresh from the
// drive's folder, and each step looks its name up in the folder above and takes one status of
// the entry, which names the folder as it is now. What is kept of earlier walks (a folder's
// descriptor, its name table, its names) is used only for the very folder that fresh status
// names, and the tables only while its times are those they were read at (folder_stamp.hpp):
// the kernel's answer of the moment decides every step, never a remembered one.
#include <sys/stat.h>
#include <sys/types.h>

#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/descriptor.hpp"
#include "platform/dos/drive_access.hpp"
#include "platform/dos/folder_names.hpp"
#include "platform/dos/folder_stamp.hpp"
#include "platform/dos/known_walks.hpp"
#include "platform/dos/name_table.hpp"
#include "platform/dos/open_folder.hpp"

namespace platform::dos {

// A host entry that a DOS name stands for.
struct FoundEntry {
  std::string host_name;
  struct stat status;  // of what it is, a link followed
  bool link = false;
  // Found by a spelling that keeps the name whatever else comes beside it.
  bool held = false;
};

struct NameLookup {
  std::optional<FoundEntry> entry;
  // Nothing was found and the folder could not be read to be sure.
  bool folder_unreadable = false;
};

class DriveFolders {
 public:
  explicit DriveFolders(DriveRoot root) : root_(std::move(root)) {}

  const DriveRoot& drive_root() const { return root_; }

  // The drive's folder; nullopt when it is not there as a folder (the drive is not ready).
  std::optional<OpenFolder> root();
  // The folder that `dos_name` (a DOS name without wildcards) names in `folder`, its DOS names
  // left for the walk to give; nullopt when it names none that DOS sees.
  std::optional<OpenFolder> step(const OpenFolder& folder, std::string_view dos_name);

  // The entry of `folder` whose DOS name is `dos_name` (upper case, no wildcards, neither "."
  // nor ".."), as a fresh read of the folder finds it.
  NameLookup look_up(const OpenFolder& folder, std::string_view dos_name);
  // The DOS name of host entry `host_name` of `folder`; nullopt when DOS does not see it.
  std::optional<std::string> dos_name_of(const OpenFolder& folder, std::string_view host_name);
  // Every entry's DOS name; null when the folder cannot be read.
  std::shared_ptr<const FolderNames> names(const OpenFolder& folder);

  KnownWalks& known_walks() { return known_walks_; }

  // Lets go of every folder kept: a descriptor held open keeps its file system from being
  // unmounted.
  void let_go() {
    kept_.clear();
    known_walks_.clear();
  }

 private:
  // What is kept of one folder, known by its identity.
  struct Kept {
    dev_t device;
    ino_t inode;
    std::shared_ptr<const Descriptor> fd;
    FolderStamp table_stamp;
    std::shared_ptr<const NameTable> table;
    FolderStamp names_stamp;
    std::shared_ptr<const FolderNames> names;
  };
  // The kept folder whose identity `stamp` shows, made the latest; null when none is.
  Kept* kept(const FolderStamp& stamp);
  Kept& keep(const FolderStamp& stamp, std::shared_ptr<const Descriptor> fd);
  // The folder's name table, and whether it holds every entry (no change crossed its read).
  struct Table {
    std::shared_ptr<const NameTable> names;
    bool whole = false;
  };
  Table table(const OpenFolder& folder, bool fresh);

  // Walks go through a few folders again and again; the names of a folder, which hold every
  // host name, are kept for fewer.
  static constexpr std::size_t kept_folders = 16;
  static constexpr std::size_t kept_names = 2;

  DriveRoot root_;
  std::list<Kept> kept_;  // the latest first
  LocalDevices devices_;
  KnownWalks known_walks_;
};

}  // namespace platform::dos
