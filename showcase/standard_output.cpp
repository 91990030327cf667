/*
 * Keeps descriptor 1 occupied when the program starts with it closed, and remembers this so that a
 * later write of any text fails with a message.
 */
#include "showcase/standard_output.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "platform/host_files.hpp"

namespace showcase {

StandardOutput::StandardOutput() {
  if (fcntl(STDOUT_FILENO, F_GETFD) != -1 || errno != EBADF)
    return;
  closed_ = true;
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  // open gives the lowest free number, so it may be standard output already, which must then stay
  // open.
  if (null >= 0 && null != STDOUT_FILENO) {
    dup2(null, STDOUT_FILENO);
    close(null);
  }
}

bool StandardOutput::write(std::string_view text, std::string_view what) const {
  if (text.empty() || (!closed_ && platform::write_whole(STDOUT_FILENO, text)))
    return true;
  const int error = closed_ ? EBADF : errno;
  std::cerr << "showcase: cannot write " << what << " to standard output: " << std::strerror(error)
            << '\n';
  return false;
}

}  // namespace showcase
