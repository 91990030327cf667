#pragma once
// showcase --script FILE NAME [ARGS]: one entry on a headless machine that replays a script
// (showcase/script.hpp) in place of the terminal, so pictures of a dialog are made by a script.
#include <string>
#include <vector>

#include "showcase/entries.hpp"

namespace showcase {

// The exit status when the script cannot be read or carried out: a line it cannot read, a
// shot it cannot write, or its end while the dialog still waits for input.
inline constexpr int script_failed = 3;

int run_scripted(const std::string& script_path, const Entry& entry,
                 const std::vector<std::string>& arguments, Output& out);

}  // namespace showcase
