/*
 * Runs a program to its end and returns what it wrote. Both runners send the output to files in a
 * TempFolder, wait for the child, and read the files before the folder is removed on return.
 */
#include "tests/support/host_process.hpp"

#include "tests/support/child_process.hpp"
#include "tests/support/temp_folder.hpp"

namespace test_support {

std::string shell_quoted(const std::string& text) {
  // A quote cannot be escaped inside single quotes, so each one closes the text, adds \' and
  // reopens it: it's becomes 'it'\''s'.
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

ProcessResult run_process(const std::filesystem::path& program,
                          const std::vector<std::string>& arguments,
                          const std::vector<std::string>& environment,
                          const std::filesystem::path& folder) {
  TempFolder outputs;
  const int status = wait_for_child(start_child({.program = program,
                                                 .arguments = arguments,
                                                 .environment = environment,
                                                 .folder = folder,
                                                 .output = outputs.path() / "out",
                                                 .error = outputs.path() / "err"}));
  return {exit_status_of(status), outputs.read("out"), outputs.read("err")};
}

std::string run_capturing(const std::vector<std::string>& argv) {
  TempFolder outputs;
  // The empty input replaces the /dev/null default, so the child keeps this process's input. The
  // wait status is dropped: a failing program still yields whatever it wrote.
  wait_for_child(start_child({.program = argv.at(0),
                              .arguments = {argv.begin() + 1, argv.end()},
                              .input = {},
                              .output = outputs.path() / "out",
                              .new_session = false}));
  return outputs.read("out");
}

}  // namespace test_support
