#pragma once
// The file chooser's answer made a ChosenFile: the name without its padding, what DOS knows of
// the file, and the host file its DOS path stands for.
#include <string_view>

#include "sylvanet/tools/files.hpp"

namespace platform {
class Machine;
}

namespace sylvanet::tools::detail {

// `answer` is what the chooser returned: the directory, a "\" and the file's entry line.
ChosenFile chosen_file(platform::Machine& machine, std::string_view answer);

}  // namespace sylvanet::tools::detail
