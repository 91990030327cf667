#pragma once
// One DOS drive: a host folder (DOS_DRIVE_<letter>), its volume label (DOS_LABEL_<letter>) and
// its current directory.
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos/drive_access.hpp"
#include "platform/dos/drive_folders.hpp"
#include "platform/environment.hpp"

namespace platform::dos {

class Drive {
 public:
  Drive(std::filesystem::path folder, std::string label, bool wide_links = false);

  const std::filesystem::path& folder() const { return folder_; }
  // The label in DOS form (upper case, at most 11 characters), empty when there is none.
  const std::string& label() const { return label_; }
  // A drive whose folder is missing is a floppy drive with no disk in it: it exists but cannot
  // be read. Asked afresh each time, as the disk may come and go.
  bool ready() const;

  // How every walk on the drive reaches its folders.
  DriveFolders& folders() const { return folders_; }

  // The current directory by its DOS names from the root: walked afresh when it is used.
  const std::vector<std::string>& current_directory() const { return current_; }
  void set_current_directory(std::vector<std::string> names) { current_ = std::move(names); }

 private:
  std::filesystem::path folder_;
  std::string label_;
  // What is kept of its folders changes no answer, so asking the drive anything stays const.
  mutable DriveFolders folders_;
  std::vector<std::string> current_;
};

// The drive that is current when nothing says otherwise, and the one the host's current folder
// becomes with no drive settings.
inline constexpr int default_drive = 2;  // C:

// The drives the environment maps, indexed 0 = A:. With no DOS_DRIVE_* at all, C: is the host's
// current folder. DOS_WIDE_LINKS_<letter>=1 lets that drive's links lead outside its folder.
std::array<std::unique_ptr<Drive>, 26> drives_from_environment(const Environment& environment);

}  // namespace platform::dos
