#pragma once
// The dialogs the showcase can open, one function each.
#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "showcase/exit_status.hpp"
#include "showcase/output.hpp"
#include "sylvanet/tools/tools.hpp"

namespace platform {
class Machine;
}

namespace showcase {

// What outlives one dialog for the whole run of the showcase: the menu opens many dialogs in
// one run.
class Session {
 public:
  // The library's face over the showcase's machine, made at its first use; it keeps the file
  // chooser's options and search text for the run.
  sylvanet::tools::Tools& tools(platform::Machine& machine);

 private:
  std::unique_ptr<sylvanet::tools::Tools> tools_;
};

// Runs one dialog with its command-line arguments and prints its results to `out`; returns the
// exit status.
using EntryFunction = int (*)(platform::Machine& machine, Session& session,
                              const std::vector<std::string>& arguments, Output& out);

// How many arguments an entry takes besides `--title TITLE`, and whether it takes that.
struct ArgumentRule {
  static constexpr std::size_t any_number = std::numeric_limits<std::size_t>::max();
  std::size_t least = 0;
  std::size_t most = 0;
  bool title = false;
};

struct Entry {
  const char* name;
  const char* usage;
  const char* summary;  // what it opens and prints, for its --help
  ArgumentRule rule;
  EntryFunction run;
  // The arguments it is opened with from the showcase's menu.
  std::vector<std::string> menu_arguments = {};
};

const std::vector<Entry>& entries();
// The entry of that name; nullptr when there is none.
const Entry* find_entry(std::string_view name);
// Whether `arguments` fit the entry's rule; an entry checks what it reads of them itself.
bool fits_rule(const Entry& entry, const std::vector<std::string>& arguments);
// Runs the entry; a dialog that cannot be shown ends the showcase as a failure with its own
// status, never as a cancel.
int run_entry(const Entry& entry, platform::Machine& machine, Session& session,
              const std::vector<std::string>& arguments, Output& out);

// The entries, one file each.
int run_alert(platform::Machine& machine, Session& session,
              const std::vector<std::string>& arguments, Output& out);
int run_normalise_date(platform::Machine& machine, Session& session,
                       const std::vector<std::string>& arguments, Output& out);
int run_output_device(platform::Machine& machine, Session& session,
                      const std::vector<std::string>& arguments, Output& out);
int run_quit_confirmation(platform::Machine& machine, Session& session,
                          const std::vector<std::string>& arguments, Output& out);
int run_republican_calendar(platform::Machine& machine, Session& session,
                            const std::vector<std::string>& arguments, Output& out);
int run_directory_listing(platform::Machine& machine, Session& session,
                          const std::vector<std::string>& arguments, Output& out);
int run_select_drive(platform::Machine& machine, Session& session,
                     const std::vector<std::string>& arguments, Output& out);
int run_file_chooser(platform::Machine& machine, Session& session,
                     const std::vector<std::string>& arguments, Output& out);

}  // namespace showcase
