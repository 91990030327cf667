#pragma once
// The run-time error a failed host call stands for.
#include "platform/errors.hpp"

namespace platform::dos {

// `error` is the host's errno after opening or writing a file.
ErrorKind file_error_kind(int error);

// `fd` as an open call returned it. DOS finds and reads folders without a file handle, the host
// needs a descriptor for every look: one refused for want of descriptors (the process's or the
// system's) throws RuntimeError (too many files), so that no file passes for absent and no
// folder for empty. Any other failure is the caller's to read from errno.
int checked_descriptor(int fd);

}  // namespace platform::dos
