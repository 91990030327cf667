#pragma once
// Host files a program reads or writes whole beside its drives (a script, a font, a screen dump
// or screenshot): regular files only, opened so that neither a pipe nor a device can make the
// program wait, and replaced by a new file renamed into place, so that nobody meets half of one.
#include <sys/stat.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

class HostFileError : public std::runtime_error {
 public:
  // `message` names the file and the reason; `error` is the host's errno, 0 for a refusal of
  // our own.
  HostFileError(const std::string& message, int error)
      : std::runtime_error(message), error_(error) {}
  int error() const { return error_; }

 private:
  int error_;
};

// Writes all of `bytes` to `fd`, on through interruptions and short writes; false with errno
// set when the host takes no more (a write that takes nothing is a full disk).
bool write_whole(int fd, std::string_view bytes);

// The bytes of the regular file at `path`. HostFileError ("PATH: reason", the path escaped as
// outside text) when it is anything else or cannot be read.
std::string read_regular_file(const std::string& path);

// Whether a file, known by its status, must be left as it is.
using KeptFile = std::function<bool(const struct stat& status)>;

// Puts `bytes` at `path` (links followed) through a new file beside it, renamed over it, which
// takes the old file's permissions. HostFileError when the place holds anything but a regular
// file, a file `kept` names, or the host refuses a step; the old file is then left as it was.
void replace_regular_file(const std::string& path, std::string_view bytes,
                          const KeptFile& kept = nullptr);

}  // namespace platform
