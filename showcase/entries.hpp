#pragma once
// The dialogs the showcase can open, one function each.
#include <string>
#include <vector>

#include "platform/machine.hpp"
#include "showcase/output.hpp"

namespace showcase {

// Runs one dialog with its command-line arguments and prints its results to `out`; returns the
// exit status (0 a result was given, 1 cancelled).
using EntryFunction = int (*)(platform::Machine& machine, const std::vector<std::string>& arguments,
                              Output& out);
int run_directory_listing(platform::Machine& machine, const std::vector<std::string>& arguments,
                          Output& out);
int run_select_drive(platform::Machine& machine, const std::vector<std::string>& arguments,
                     Output& out);

struct Entry {
  const char* name;
  const char* usage;
  EntryFunction run;
};

const std::vector<Entry>& entries();

// The entries, one file each.
int run_normalise_date(platform::Machine& machine, const std::vector<std::string>& arguments,
                       Output& out);
int run_directory_listing(platform::Machine& machine, const std::vector<std::string>& arguments,
                          Output& out);
int run_select_drive(platform::Machine& machine, const std::vector<std::string>& arguments,
                     Output& out);
int run_file_chooser(platform::Machine& machine, const std::vector<std::string>& arguments,
                     Output& out);

}  // namespace showcase
