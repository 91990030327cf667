#include "platform/dos/append_file.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/host_errors.hpp"

namespace platform::dos {

namespace {
constexpr mode_t new_file_mode = 0666;
}

off_t append_position(std::string_view tail, off_t size) {
  const auto mark = tail.find(end_of_file_mark);
  if (mark == std::string_view::npos)
    return size;
  return size - static_cast<off_t>(tail.size()) + static_cast<off_t>(mark);
}

AppendFile::AppendFile(const std::filesystem::path& host_path) : host_path_(host_path) {
  fd_ = ::open(host_path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd_ < 0 && errno == ENOENT) {
    fd_ = ::open(host_path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, new_file_mode);
    created_ = fd_ >= 0;
  }
  if (fd_ < 0)
    throw RuntimeError(file_error_kind(errno));
  // DOS opened the file deny-write; on the host an exclusive lock held until the close keeps a
  // second writer out the same way.
  if (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    release();
    throw RuntimeError(error == EWOULDBLOCK ? ErrorKind::permission_denied
                                            : file_error_kind(error));
  }
  struct stat status;
  if (fstat(fd_, &status) != 0) {
    const int error = errno;
    release();
    throw RuntimeError(file_error_kind(error));
  }
  original_size_ = status.st_size;
  const auto window = std::min<off_t>(original_size_, end_mark_window);
  std::string tail(static_cast<std::size_t>(window), '\0');
  const auto got = pread(fd_, tail.data(), tail.size(), original_size_ - window);
  tail.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  position_ = append_position(tail, original_size_ - window + static_cast<off_t>(tail.size()));
  start_ = position_;
  const auto from = static_cast<std::size_t>(start_ - (original_size_ - window));
  overwritten_ = tail.substr(std::min(from, tail.size()));
  buffer_.reserve(append_buffer_size);
}

AppendFile::~AppendFile() {
  if (fd_ < 0)
    return;
  try {
    close();
  } catch (const RuntimeError&) {
    // Nothing is left to report to when the program is already ending.
  }
}

void AppendFile::write(std::string_view bytes) {
  if (fd_ < 0)
    throw RuntimeError(ErrorKind::bad_file_number);
  while (!bytes.empty()) {
    const auto room = append_buffer_size - buffer_.size();
    const auto part = bytes.substr(0, room);
    buffer_.append(part);
    bytes.remove_prefix(part.size());
    if (buffer_.size() == append_buffer_size)
      flush();
  }
}

std::string AppendFile::read(std::size_t) {
  throw RuntimeError(ErrorKind::bad_file_mode);
}

void AppendFile::close() {
  if (fd_ < 0)
    return;
  flush();
  // Text written over an end-of-file mark may end before the old end of the file; what
  // followed the mark is not left behind it.
  if (written_ && position_ < original_size_ && ftruncate(fd_, position_) != 0) {
    const int error = errno;
    release();
    throw RuntimeError(file_error_kind(error));
  }
  release();
}

// Sends the buffer to the disk. When the disk fills, the file is put back and closed.
void AppendFile::flush() {
  std::string_view pending = buffer_;
  while (!pending.empty()) {
    const auto wrote = pwrite(fd_, pending.data(), pending.size(), position_);
    if (wrote < 0 && errno == EINTR)
      continue;
    if (wrote <= 0) {
      const int error = wrote < 0 ? errno : ENOSPC;
      put_back();
      release();
      throw RuntimeError(file_error_kind(error));
    }
    written_ = true;
    position_ += wrote;
    pending.remove_prefix(static_cast<std::size_t>(wrote));
  }
  buffer_.clear();
}

// DOS left a page half written when the disk filled, which corrupts it; here the run's writing
// is undone instead: the old length and the bytes written over from the append position on
// come back, and a file this open created goes. Both calls stay within the blocks the file
// already had, so the full disk does not stop them; if the host refuses anyway, the write's
// own error is still the one reported.
void AppendFile::put_back() {
  if (created_) {
    ::unlink(host_path_.c_str());
    return;
  }
  if (ftruncate(fd_, original_size_) != 0)
    return;
  std::string_view rest = overwritten_;
  off_t at = start_;
  while (!rest.empty()) {
    const auto wrote = pwrite(fd_, rest.data(), rest.size(), at);
    if (wrote < 0 && errno == EINTR)
      continue;
    if (wrote <= 0)
      return;
    at += wrote;
    rest.remove_prefix(static_cast<std::size_t>(wrote));
  }
}

void AppendFile::release() {
  ::close(fd_);
  fd_ = -1;
  buffer_.clear();
}

}  // namespace platform::dos
