// Times whole runs of programs: `run_timing RUNS FOLDER PROGRAM...` starts each PROGRAM (a path,
// then its arguments if any, separated by blanks, as in "/bin/ls -f site") in FOLDER RUNS times,
// each in a new session with no terminal (so the index updater runs headless), and prints per
// program the median and the quartiles of the wall-clock time in microseconds. The programs take
// turns run by run, after one untimed round that warms the caches, so a change in the machine's
// load falls on all of them alike.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/child_process.hpp"

namespace {

// One run of `command` (a path and its arguments) in `folder`: its wall-clock time in
// microseconds, nullopt when it failed.
std::optional<double> timed_run(const char* folder, const char* command) {
  std::vector<std::string> words;
  std::istringstream split(command);
  for (std::string word; split >> word;) words.push_back(word);
  const test_support::ChildProgram child{
      .program = words.front(),
      .arguments = {words.begin() + 1, words.end()},
      .folder = folder,
      .output = "/dev/null",
  };
  const auto start = std::chrono::steady_clock::now();
  int status = 0;
  try {
    status = test_support::wait_for_child(test_support::start_child(child));
  } catch (const std::runtime_error& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return std::nullopt;
  }
  const auto end = std::chrono::steady_clock::now();
  if (test_support::exit_status_of(status) != 0) {
    std::fprintf(stderr, "%s failed (status %d)\n", command, status);
    return std::nullopt;
  }
  return std::chrono::duration<double, std::micro>(end - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: run_timing RUNS FOLDER PROGRAM...\n");
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  const char* folder = argv[2];
  const int programs = argc - 3;
  std::vector<std::vector<double>> times(programs);
  for (int run = -1; run < runs; ++run) {
    for (int program = 0; program < programs; ++program) {
      const auto time = timed_run(folder, argv[3 + program]);
      if (!time)
        return 1;
      if (run >= 0)
        times[program].push_back(*time);
    }
  }
  for (int program = 0; program < programs; ++program) {
    auto& sorted = times[program];
    std::sort(sorted.begin(), sorted.end());
    auto at = [&](double q) { return sorted[static_cast<std::size_t>(q * (sorted.size() - 1))]; };
    std::printf("%s: median %.0f us  (quartiles %.0f .. %.0f us, %d runs)\n", argv[3 + program],
                at(0.5), at(0.25), at(0.75), runs);
  }
  return 0;
}
