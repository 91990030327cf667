#pragma once
// A showcase entry run on a test machine, its results caught: the exit status and what it
// printed.
#include <sstream>
#include <string>
#include <vector>

#include "showcase/entries.hpp"

namespace showcase_tests {

struct EntryRun {
  int status;
  std::string output;
};

// In `session`, as the showcase's menu keeps one for the whole run.
inline EntryRun run_entry(platform::Machine& machine, showcase::EntryFunction entry,
                          const std::vector<std::string>& arguments, showcase::Session& session) {
  std::ostringstream stream;
  showcase::Output out(stream);
  const int status = entry(machine, session, arguments, out);
  return {status, stream.str()};
}

// In a session of its own.
inline EntryRun run_entry(platform::Machine& machine, showcase::EntryFunction entry,
                          const std::vector<std::string>& arguments) {
  showcase::Session session;
  return run_entry(machine, entry, arguments, session);
}

}  // namespace showcase_tests
