#include "platform/dos/folder_stream.hpp"

#include <fcntl.h>
#include <sys/stat.h>

namespace platform::dos {

FolderStream::FolderStream(const std::filesystem::path& folder)
    : stream_(opendir(folder.c_str())) {}

std::optional<std::string_view> FolderStream::next() {
  if (const dirent* entry = readdir(stream_.get()))
    return std::string_view(entry->d_name);
  return std::nullopt;
}

bool folder_has_entry(int folder_fd, const char* name) {
  struct stat status;
  return fstatat(folder_fd, name, &status, AT_SYMLINK_NOFOLLOW) == 0;
}

}  // namespace platform::dos
