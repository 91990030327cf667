#pragma once
// The run-time error a failed host call stands for.
#include "platform/errors.hpp"

namespace platform::dos {

// `error` is the host's errno after opening or writing a file.
ErrorKind file_error_kind(int error);

}  // namespace platform::dos
