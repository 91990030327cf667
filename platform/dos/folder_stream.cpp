#include "platform/dos/folder_stream.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>

#include "platform/dos/host_errors.hpp"

namespace platform::dos {

namespace {
// What one read of the folder takes at most, as the C library's own folder streams do.
constexpr std::size_t buffer_size = 32 * 1024;
}  // namespace

// The entries are read straight from the kernel: opendir would also ask the folder's status
// and set up a stream of its own, which a folder read for each letter page probe pays for.
FolderStream::FolderStream(const std::string& folder)
    : FolderStream(checked_descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))) {
}

FolderStream::FolderStream(int fd) : fd_(fd) {
  if (fd_ >= 0)
    buffer_ = std::make_unique_for_overwrite<std::byte[]>(buffer_size);
}

FolderStream::~FolderStream() {
  if (fd_ >= 0)
    ::close(fd_);
}

std::optional<std::string_view> FolderStream::next() {
  if (fd_ < 0)
    return std::nullopt;
  if (at_ == end_) {
    const auto got = getdents64(fd_, buffer_.get(), buffer_size);
    if (got <= 0)
      return std::nullopt;
    at_ = 0;
    end_ = static_cast<std::size_t>(got);
  }
  const std::byte* entry = buffer_.get() + at_;
  decltype(dirent64::d_reclen) length = 0;
  std::memcpy(&length, entry + offsetof(dirent64, d_reclen), sizeof length);
  at_ += length;
  return std::string_view(reinterpret_cast<const char*>(entry + offsetof(dirent64, d_name)));
}

bool folder_has_entry(int folder_fd, const char* name) {
  struct stat status;
  return fstatat(folder_fd, name, &status, AT_SYMLINK_NOFOLLOW) == 0;
}

}  // namespace platform::dos
