#include "platform/dos/host_errors.hpp"

#include <cerrno>

namespace platform::dos {

ErrorKind file_error_kind(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
      return ErrorKind::path_not_found;
    case EMFILE:
    case ENFILE:
      return ErrorKind::too_many_files;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return ErrorKind::disk_full;
    case EIO:
      return ErrorKind::device_io_error;
    case EWOULDBLOCK:
      return ErrorKind::permission_denied;
    default:
      // Refusals of every other kind (permissions, read-only file systems, a directory) are
      // what DOS calls access denied.
      return ErrorKind::path_file_access_error;
  }
}

int checked_descriptor(int fd) {
  if (fd < 0 && (errno == EMFILE || errno == ENFILE))
    throw RuntimeError(ErrorKind::too_many_files);
  return fd;
}

}  // namespace platform::dos
