#pragma once
// A file open for appending: regular files only, the append rule, a 5,000-byte write buffer, an
// exclusive lock, the data on the disk before the close, and the file put back as it was when
// any step of the append fails before that.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "platform/dos/host_file_calls.hpp"
#include "platform/dos/open_file.hpp"

namespace platform::dos {

inline constexpr std::size_t append_buffer_size = 5000;
// How far from the end the end-of-file mark is looked for, and the mark itself.
inline constexpr std::size_t end_mark_window = 128;
inline constexpr char end_of_file_mark = 26;

// Where appending starts in a file of `size` bytes ending with `tail` (its last bytes, at most
// `end_mark_window`): at the first end-of-file mark of the tail, else at the end.
off_t append_position(std::string_view tail, off_t size);

class AppendFile final : public OpenFile {
 public:
  // Opens `host_path` beneath the drive's folder `root` through `calls` (which must outlive
  // the file), creating it when missing, and locks it. RuntimeError with the mapped message when
  // the host refuses; "Path/File access error" for anything but a regular file, which is then
  // never opened; "Permission denied" when another writer holds the lock, also when it created
  // the file a moment before. Where the file system keeps no locks, the file goes unlocked.
  AppendFile(DriveRoot root, const std::filesystem::path& host_path, HostFileCalls& calls);
  // Writes out what is left and closes, quietly: the run-time does so when a program ends.
  ~AppendFile() override;

  // The host file's device and inode.
  std::pair<dev_t, ino_t> identity() const { return identity_; }

  void write(std::string_view bytes) override;
  std::string read(std::size_t count) override;
  // Writes out the buffer and syncs the data (and, for a file the open created, its folder)
  // before it closes. A failed write, cut after an end-of-file mark or sync puts the file back
  // as it was before the open, then reports; once the data is on the disk, nothing is reported.
  void close() override;

 private:
  void open_or_create();
  int open_regular(int found);
  std::string read_tail(off_t window);
  void flush();
  [[noreturn]] void fail(int error);
  void put_back();
  void release();

  DriveRoot root_;
  std::filesystem::path host_path_;
  HostFileCalls& calls_;
  int fd_ = -1;
  std::string buffer_;
  off_t position_ = 0;
  off_t original_size_ = 0;
  std::pair<dev_t, ino_t> identity_{};
  // What a failure must restore: the bytes from the append position to the old end, and
  // whether the open created the file.
  off_t start_ = 0;
  std::string overwritten_;
  bool created_ = false;
  bool cut_ = false;  // the end after the mark is gone
};

}  // namespace platform::dos
