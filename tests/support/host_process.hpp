#pragma once
// Runs a host program to its end with exactly the arguments, environment and folder given, with
// no terminal, its standard output and error caught.
#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

struct ProcessResult {
  int exit_status = -1;  // -1 when it did not exit normally
  std::string out;
  std::string err;
};

// The text quoted for a POSIX shell.
std::string shell_quoted(const std::string& text);

ProcessResult run_process(const std::filesystem::path& program,
                          const std::vector<std::string>& arguments,
                          const std::vector<std::string>& environment,
                          const std::filesystem::path& folder);

// Runs `argv` (its program looked up in PATH) with this process's environment, folder, input
// and error: what it wrote on its standard output.
std::string run_capturing(const std::vector<std::string>& argv);

}  // namespace test_support
