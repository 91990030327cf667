#pragma once
// The showcase's command line: its help, the menu, one dialog, or one dialog replaying a
// script; every way it can end is a status of showcase/exit_status.hpp.
#include <string>
#include <vector>

namespace showcase {

// `arguments` without the program's name; returns the exit status.
int run_command_line(const std::vector<std::string>& arguments);

}  // namespace showcase
