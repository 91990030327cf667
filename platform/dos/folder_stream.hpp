#pragma once
// A host folder read entry by entry, as the kernel hands the entries out: what reads a folder
// never lists it whole up front, so its cost follows the entries it reaches.
#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

namespace platform::dos {

// One entry as the folder gives it: its name, and its type (a DT_ value, DT_UNKNOWN where the
// file system does not tell).
struct FolderEntry {
  std::string_view name;
  unsigned char type;
};

class FolderStream {
 public:
  // Reads the folder open as `fd` (-1: none, which reads as empty), which it closes when done.
  explicit FolderStream(int fd);
  ~FolderStream();
  FolderStream(FolderStream&& other) noexcept;
  FolderStream(const FolderStream&) = delete;
  FolderStream& operator=(const FolderStream&) = delete;

  bool is_open() const { return fd_ >= 0; }
  // The folder's descriptor, for looking at its entries by name.
  int fd() const { return fd_; }
  // The next entry ("." and ".." included), nullopt at the end. The name lasts until the next
  // call.
  std::optional<FolderEntry> next();

 private:
  int fd_ = -1;
  std::unique_ptr<std::byte[]> buffer_;
  std::size_t at_ = 0;
  std::size_t end_ = 0;
};

// Opens the folder `folder_fd` (an O_PATH descriptor will do) for reading; -1 with errno set
// when it cannot be.
int open_for_reading(int folder_fd);

}  // namespace platform::dos
