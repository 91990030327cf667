#pragma once
// A host folder read entry by entry, as the kernel hands the entries out: a search never lists
// the whole folder up front, so its cost follows the entries it returns.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform::dos {

class FolderStream {
 public:
  // Opens `folder`; check `is_open()`.
  explicit FolderStream(const std::string& folder);
  // Reads the folder open as `fd` (-1: none), which it closes when done.
  explicit FolderStream(int fd);
  ~FolderStream();
  FolderStream(const FolderStream&) = delete;
  FolderStream& operator=(const FolderStream&) = delete;

  bool is_open() const { return fd_ >= 0; }
  // The folder's descriptor, for looking at its entries by name.
  int fd() const { return fd_; }
  // The next entry's name ("." and ".." included), nullopt at the end.
  std::optional<std::string_view> next();

 private:
  int fd_ = -1;
  std::unique_ptr<std::byte[]> buffer_;
  std::size_t at_ = 0;
  std::size_t end_ = 0;
};

// Whether `name` is an entry of the folder open as `folder_fd` (symbolic links not followed).
bool folder_has_entry(int folder_fd, const char* name);

}  // namespace platform::dos
