#pragma once
// The dialogs the showcase can open, one function each.
#include <string>
#include <vector>

#include "platform/machine.hpp"
#include "showcase/output.hpp"
#include "tool_library/file_chooser_options.hpp"

namespace showcase {

// The exit statuses of an entry.
inline constexpr int gave_result = 0;
inline constexpr int cancelled = 1;
inline constexpr int usage_error = 2;  // the arguments do not fit the entry's usage

// What outlives one dialog for the whole run of the showcase: the menu opens many dialogs in
// one run.
struct Session {
  tool_library::FileChooserOptions file_chooser_options;
};

// Runs one dialog with its command-line arguments and prints its results to `out`; returns the
// exit status.
using EntryFunction = int (*)(platform::Machine& machine, Session& session,
                              const std::vector<std::string>& arguments, Output& out);

struct Entry {
  const char* name;
  const char* usage;
  EntryFunction run;
  // The arguments it is opened with from the showcase's menu.
  std::vector<std::string> menu_arguments = {};
};

const std::vector<Entry>& entries();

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
