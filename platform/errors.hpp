#pragma once
// Run-time errors: the fatal errors of the DOS run-time, carried as exceptions.
#include <stdexcept>
#include <string>

namespace platform {

// The run-time's error numbers; the process exit status of the error report is the number, so
// each error ends the program with a status of its own.
enum class ErrorKind {
  illegal_function_call = 5,
  out_of_memory = 7,
  bad_file_number = 52,
  file_not_found = 53,
  bad_file_mode = 54,
  device_io_error = 57,
  disk_full = 61,
  bad_file_name = 64,
  too_many_files = 67,
  permission_denied = 70,
  disk_not_ready = 71,
  path_file_access_error = 75,
  path_not_found = 76,
};

// The standard message of an error, e.g. "Path not found".
const char* error_message(ErrorKind kind);

// An error that ends the program with the run-time error report.
class RuntimeError : public std::runtime_error {
 public:
  explicit RuntimeError(ErrorKind kind);
  // An error of a file statement, with the file it met: its DOS path and the host path that
  // maps to, "C:\SITE\INDEX.HTM (/srv/site/INDEX.HTM)", its control bytes and whatever is not
  // UTF-8 escaped.
  RuntimeError(ErrorKind kind, std::string file);
  ErrorKind kind() const { return kind_; }
  int exit_status() const { return static_cast<int>(kind_); }
  // Empty when the error names no file.
  const std::string& file() const { return file_; }

 private:
  ErrorKind kind_;
  std::string file_;
};

// Runs a file statement; a run-time error it meets that names no file yet names this one,
// which `description` gives only then.
template <typename Statement, typename Description>
auto naming_file(Statement statement, Description description) {
  try {
    return statement();
  } catch (const RuntimeError& error) {
    if (!error.file().empty())
      throw;
    throw RuntimeError(error.kind(), description());
  }
}

// An end of the program that the loader reports in its own words (the R6005 family, or a bare
// exit when memory runs out); `report` may be empty.
class ProgramTermination : public std::runtime_error {
 public:
  ProgramTermination(std::string report, int exit_status);
  int exit_status() const { return exit_status_; }

 private:
  int exit_status_;
};

// Ctrl+C at the terminal: the way out of any dialog, as Ctrl+Break was on the original machine.
// The program ends with the status a death by SIGINT gives in the shell.
class Interrupted : public std::runtime_error {
 public:
  static constexpr int exit_status = 130;
  Interrupted();
};

// The terminal hung up while the hang-up signal was ignored (nohup): no key can ever come. The
// program ends with the status a death by SIGHUP gives in the shell.
class HungUp : public std::runtime_error {
 public:
  static constexpr int exit_status = 129;
  HungUp();
};

}  // namespace platform
