#pragma once
// A host folder read entry by entry, as readdir hands the entries out: a search never lists
// the whole folder up front, so its cost follows the entries it returns.
#include <dirent.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

namespace platform::dos {

class FolderStream {
 public:
  // Opens `folder`; check `is_open()`.
  explicit FolderStream(const std::filesystem::path& folder);

  bool is_open() const { return stream_ != nullptr; }
  // The folder's descriptor, for looking at its entries by name.
  int fd() const { return dirfd(stream_.get()); }
  // The next entry's name ("." and ".." included), nullopt at the end.
  std::optional<std::string_view> next();

 private:
  struct Closer {
    void operator()(DIR* stream) const { closedir(stream); }
  };
  std::unique_ptr<DIR, Closer> stream_;
};

// Whether `name` is an entry of the folder open as `folder_fd` (symbolic links not followed).
bool folder_has_entry(int folder_fd, const char* name);

}  // namespace platform::dos
