#pragma once
// DOS file services over host folders mapped as drive letters: drives, current drive and
// directory, find first / find next, free disk space, file attributes, files.
//
// Drive numbers follow each DOS call: select disk and get current disk count A: as 0, get free
// disk space and get current directory count A: as 1 with 0 for the default drive.
#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/attributes.hpp"
#include "platform/dos/dos_error.hpp"
#include "platform/dos/drive_access.hpp"
#include "platform/dos/find_data.hpp"
#include "platform/dos/free_space.hpp"
#include "platform/dos/host_file_calls.hpp"
#include "platform/environment.hpp"

namespace platform::dos {

class Drive;
class OpenFile;
struct DosPath;
struct DosPlace;

// A DOS file handle, as the open calls hand it out.
using FileHandle = int;

// Twenty handles per process, of which DOS keeps the first five for the standard devices.
inline constexpr int first_file_handle = 5;
inline constexpr int max_open_files = 15;

inline constexpr int drive_letters = 26;

// Where a DOS path lies on the host.
struct HostLocation {
  std::filesystem::path path;  // the existing host entry
  DriveRoot root;              // the folder of its drive, which opening it must not leave
};

class Dos {
 public:
  // Drives come from DOS_DRIVE_<letter> and DOS_LABEL_<letter>; see drive.hpp.
  explicit Dos(const Environment& environment);
  // Closes every file still open, writing out its buffer.
  ~Dos();
  Dos(const Dos&) = delete;
  Dos& operator=(const Dos&) = delete;

  // --- Drives and directories ---

  // Function 0Eh, select disk: makes `drive` (0 = A:) current when it exists. Answers the
  // number of drive letters.
  int select_disk(int drive);
  // Function 19h, get current disk: 0 = A:.
  int get_current_disk() const { return current_drive_; }
  // The run-time's drive statement: the drive of `letter` (either case) becomes current.
  // RuntimeError "Illegal function call" for a letter outside A to Z or a drive that does not
  // exist. Selecting a drive that is not ready succeeds, as on DOS: the disk is not read.
  void change_drive(char letter);
  // Whether the drive (0 = A:) exists, and whether its folder is there.
  bool drive_exists(int drive) const;
  bool drive_ready(int drive) const;

  // Function 3Bh, change directory: relative to the drive's current directory or from its
  // root; ".." at the root stays there. The drive named in the path keeps the new directory
  // even when it is not the current drive.
  DosError change_directory(std::string_view path);
  // The run-time's current directory function: drive letter, colon and full path from the
  // root in upper case, such as "C:\SITE\PATRO" or "C:\". `drive` 0 is the current drive,
  // 1 = A:. RuntimeError "Disk not ready" for a drive whose folder is missing, "Illegal
  // function call" for one that does not exist.
  std::string get_current_directory(int drive = 0) const;
  // The host folder of the current drive's current directory, as a walk finds it now; nullopt
  // when the drive does not exist, has no folder, or the directory is no longer there.
  std::optional<std::string> current_host_folder() const;

  // Lets go of the folders kept open between calls, so that a disk can be unmounted while the
  // program waits: the next call opens what it needs again.
  void let_go_of_folders();

  // Function 36h: reads DL of `registers.dx`, writes the answer into `registers`. No error
  // escapes: an invalid drive answers AX = FFFFh, a drive that is not ready 0 clusters.
  void get_free_disk_space(FreeSpaceRegisters& registers) const;

  // --- Directory search ---

  // Function 4Eh, find first: the first entry matching `pattern` (a DOS path whose last part
  // may hold * and ?) whose hidden, system and directory bits all lie within
  // `attribute_mask`; a mask with the volume label bit finds the drive's label alone.
  // Fails (no message) for a missing folder or drive, or when nothing matches.
  DosError find_first(std::string_view pattern, std::uint8_t attribute_mask, FindData& data);
  // Function 4Fh, find next, continuing the search that `data` carries.
  DosError find_next(FindData& data);

  // --- Attributes (function 43h) ---

  DosResult<std::uint8_t> get_file_attributes(std::string_view path) const;
  DosError set_file_attributes(std::string_view path, std::uint8_t attributes);

  // --- Files: the run-time's OPEN ... FOR APPEND / FOR INPUT, PRINT #, CLOSE ---
  // Each failure is a RuntimeError with the run-time's message. (file_statements.cpp)

  // Opens for appending, creating the file when missing, with a write buffer of 5,000
  // bytes that reaches the disk when full and at the close; writing starts at the first byte 26 of
  // the last 128 bytes, or at the end. Only a regular file is opened: anything else (a device,
  // a pipe) is "Path/File access error", never opened. The file is locked while open: a second
  // writer meets "Permission denied" (where the file system keeps no locks, it goes unlocked).
  // When a write of the buffer fails (a full disk, a file-size limit) or any later step of the
  // close before the data is synced to the disk, the file is put back as it was before the open
  // (its length and the bytes written over; a file the open created is removed) and closed, then
  // the error is reported.
  FileHandle open_for_append(std::string_view path);
  // Opens an existing file for reading.
  FileHandle open_for_input(std::string_view path);
  // Sequential write (append files) and read of up to `count` bytes (input files); the wrong
  // mode is "Bad file mode".
  void write(FileHandle file, std::string_view bytes);
  std::string read(FileHandle file, std::size_t count);
  // Writes out the buffer, syncs it to the disk and closes; "Disk full" when the disk filled
  // (the file then put back as it was before the open).
  void close(FileHandle file);
  // Closes every open file, as the hand-back does; "Disk full" after all are closed if a
  // buffer could not be written out.
  void close_all_files();
  int open_file_count() const { return static_cast<int>(files_.size()); }
  // Whether the host file of `status` was opened for appending by this Dos: what the program
  // writes, which nothing written beside it (a screen dump) may replace.
  bool appended_to(const struct stat& status) const {
    return appended_.count({status.st_dev, status.st_ino}) != 0;
  }

  // The host entry a DOS path names, looked up case-insensitively.
  DosResult<HostLocation> host_path(std::string_view path) const;
  // The file a path names, as an error of a file statement gives it: the full DOS path and the
  // host path it maps to, "C:\SITE\INDEX.HTM (/srv/site/INDEX.HTM)". Where the folders do not
  // lead, the rest of the path is mapped as written.
  std::string file_description(std::string_view path) const;

 private:
  struct OpenedFile {
    std::unique_ptr<OpenFile> file;
    std::string description;  // for the errors of the statements on it
  };
  DosResult<DosPlace> resolve_folder(std::string_view path) const;
  // The directory names from the root that `path`'s folders lead through, the current
  // directory's first when it is relative; nullopt when DOS refuses the path.
  std::vector<std::string> walked_names(const Drive& drive, const DosPath& path) const;
  FileHandle open_append_file(std::string_view path);
  FileHandle open_input_file(std::string_view path);
  // `description` as file_description gives it.
  FileHandle add_file(std::unique_ptr<OpenFile> file, std::string description);
  OpenedFile& file(FileHandle handle);

  std::array<std::unique_ptr<Drive>, drive_letters> drives_;
  int current_drive_ = 2;
  // Before the files, which use it up to their last close.
  HostFileCalls host_file_calls_;
  std::map<FileHandle, OpenedFile> files_;
  std::set<std::pair<dev_t, ino_t>> appended_;
};

}  // namespace platform::dos
