#pragma once
// Child processes for the tests and the benchmarks: a host program started with exactly the
// arguments, environment, folder and standard files given, or a body of this program run in a
// forked child. No test framework here: the benchmarks link it too.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

struct ChildProgram {
  // A path, or a name without a slash looked up in PATH.
  std::filesystem::path program{};
  std::vector<std::string> arguments{};  // after the program's own name
  // NAME=value entries; none given: this process's environment.
  std::optional<std::vector<std::string>> environment{};
  std::filesystem::path folder{};  // empty: this process's
  // The standard files opened for the child (output and error created, truncated); an empty
  // path leaves this process's own to it.
  std::filesystem::path input = "/dev/null";
  std::filesystem::path output{};
  std::filesystem::path error{};
  // A session of its own, so it has no controlling terminal (a program on the machine then
  // runs headless).
  bool new_session = true;
};

// Starts the program: its process id. Throws std::runtime_error when it cannot be started.
pid_t start_child(const ChildProgram& child);

// Waits for the child's end: its wait status.
int wait_for_child(pid_t pid);

// The exit status of a wait status; -1 when the child did not exit normally.
int exit_status_of(int wait_status);

// Runs `body` in a forked child of this process, which exits with what `body` returns at once
// (no destructors, no exit handlers): the wait status.
int run_in_child(const std::function<int()>& body);

}  // namespace test_support
