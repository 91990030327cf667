/*
 * Reads a file in sequence through one descriptor, held from a constructor that opens it or throws
 * until close; reads after that throw.
 */
#include "platform/dos/input_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/host_errors.hpp"

namespace platform::dos {

InputFile::InputFile(const DriveRoot& root, const std::filesystem::path& host_path)
    : fd_(open_in_drive(root, host_path.native(), O_RDONLY | O_CLOEXEC)) {
  if (fd_ < 0) {
    const int error = errno;
    // Taken here first, since file_error_kind would make ENOENT a path not found.
    throw RuntimeError(error == ENOENT || error == EXDEV ? ErrorKind::file_not_found
                                                         : file_error_kind(error));
  }
}

InputFile::~InputFile() {
  close();
}

void InputFile::write(std::string_view) {
  throw RuntimeError(ErrorKind::bad_file_mode);
}

std::string InputFile::read(std::size_t count) {
  if (fd_ < 0)
    throw RuntimeError(ErrorKind::bad_file_number);
  std::string bytes(count, '\0');
  std::size_t got = 0;
  // A short read is not yet the end: 100 bytes asked of a 60-byte file may give 60, then 0.
  while (got < count) {
    const auto part = ::read(fd_, bytes.data() + got, count - got);
    if (part < 0 && errno == EINTR)
      continue;
    if (part < 0)
      throw RuntimeError(file_error_kind(errno));
    if (part == 0)
      break;
    got += static_cast<std::size_t>(part);
  }
  bytes.resize(got);
  return bytes;
}

void InputFile::close() {
  if (fd_ < 0)
    return;
  ::close(fd_);
  // Makes a second close, such as the destructor's, do nothing.
  fd_ = -1;
}

}  // namespace platform::dos
