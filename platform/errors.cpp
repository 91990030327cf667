/*
 * Gives the run-time's exceptions their texts. An error made without a file leaves that field
 * empty, which naming_file takes as leave to add the name and throw it again. The other three
 * types do not derive from RuntimeError, so that handler lets them pass unchanged.
 */
#include "platform/errors.hpp"

#include "platform/outside_text.hpp"

namespace platform {

const char* error_message(ErrorKind kind) {
  // With no default label, a compiler can warn of a kind that has no text here; the return after
  // the switch serves values outside the enumerators.
  switch (kind) {
    case ErrorKind::illegal_function_call:
      return "Illegal function call";
    case ErrorKind::out_of_memory:
      return "Out of memory";
    case ErrorKind::file_not_found:
      return "File not found";
    case ErrorKind::bad_file_mode:
      return "Bad file mode";
    case ErrorKind::device_io_error:
      return "Device I/O error";
    case ErrorKind::bad_file_number:
      return "Bad file number";
    case ErrorKind::bad_file_name:
      return "Bad file name";
    case ErrorKind::disk_full:
      return "Disk full";
    case ErrorKind::too_many_files:
      return "Too many files";
    case ErrorKind::permission_denied:
      return "Permission denied";
    case ErrorKind::disk_not_ready:
      return "Disk not ready";
    case ErrorKind::path_file_access_error:
      return "Path/File access error";
    case ErrorKind::path_not_found:
      return "Path not found";
  }
  return "Unknown error";
}

RuntimeError::RuntimeError(ErrorKind kind) : std::runtime_error(error_message(kind)), kind_(kind) {}

// The file's paths come from outside (a drive's folder, a host name), so their control bytes are
// escaped before any report can print them.
RuntimeError::RuntimeError(ErrorKind kind, std::string file)
    : std::runtime_error(error_message(kind)), kind_(kind), file_(escaped_outside_text(file)) {}

// The report, even an empty one, becomes what(); the status travels apart from it.
ProgramTermination::ProgramTermination(std::string report, int exit_status)
    : std::runtime_error(std::move(report)), exit_status_(exit_status) {}

Interrupted::Interrupted() : std::runtime_error("Interrupted") {}

HungUp::HungUp() : std::runtime_error("Hung up") {}

}  // namespace platform
