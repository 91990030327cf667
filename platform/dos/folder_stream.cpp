#include "platform/dos/folder_stream.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <utility>

#include "platform/dos/host_errors.hpp"

namespace platform::dos {

namespace {
// What one read of the folder takes at most, as the C library's own folder streams do.
constexpr std::size_t buffer_size = 32 * 1024;
}  // namespace

// The entries are read straight from the kernel: opendir would also ask the folder's status
// and set up a stream of its own, which every read of a folder would pay for.
FolderStream::FolderStream(int fd) : fd_(fd) {
  if (fd_ >= 0)
    buffer_ = std::make_unique_for_overwrite<std::byte[]>(buffer_size);
}

FolderStream::FolderStream(FolderStream&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      buffer_(std::move(other.buffer_)),
      at_(other.at_),
      end_(other.end_) {}

FolderStream::~FolderStream() {
  if (fd_ >= 0)
    ::close(fd_);
}

std::optional<FolderEntry> FolderStream::next() {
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
  unsigned char type = 0;
  std::memcpy(&type, entry + offsetof(dirent64, d_type), sizeof type);
  return FolderEntry{reinterpret_cast<const char*>(entry + offsetof(dirent64, d_name)), type};
}

int open_for_reading(int folder_fd) {
  return checked_descriptor(openat(folder_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

}  // namespace platform::dos
