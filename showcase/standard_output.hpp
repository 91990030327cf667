#pragma once
// The showcase's standard output, where its results and help go: a reader that gets nothing
// must learn it, so a write that fails is said on stderr and fails the run.
#include <string_view>

namespace showcase {

class StandardOutput {
 public:
  // Notes whether standard output is open. A closed one is held on /dev/null until the end, so
  // that no file the run opens (the terminal) takes its number and receives the results.
  StandardOutput();
  StandardOutput(const StandardOutput&) = delete;
  StandardOutput& operator=(const StandardOutput&) = delete;

  // Writes `text` whole; false when it cannot, after saying on stderr that `what` (such as
  // "the results") could not be written, and why.
  bool write(std::string_view text, std::string_view what) const;

 private:
  bool closed_ = false;
};

}  // namespace showcase
