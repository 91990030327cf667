#pragma once
// A dialog the toolkit would refuse to show, reported as CannotShow before anything is drawn:
// the entry points answer such a dialog as they answer a cancel.
#include <string_view>

#include "platform/toolkit/toolkit_types.hpp"

namespace platform {
class Machine;
}

namespace sylvanet::tools::detail {

// `dialog` names it in the message: "the file chooser".
void require_free_window(platform::Machine& machine, std::string_view dialog);
// Throws for every refusal but none.
void require_shown(platform::toolkit::AlertRefusal refusal, std::string_view dialog,
                   const platform::toolkit::Corners& interior);

}  // namespace sylvanet::tools::detail
