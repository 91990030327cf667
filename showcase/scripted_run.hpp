#pragma once
// showcase --script FILE NAME [ARGS]: one entry on a headless machine that replays a script
// (showcase/script.hpp) in place of the terminal, so pictures of a dialog are made by a script.
#include <string>
#include <vector>

#include "showcase/entries.hpp"

namespace showcase {

int run_scripted(const std::string& script_path, const Entry& entry,
                 const std::vector<std::string>& arguments, Output& out);

}  // namespace showcase
