#pragma once
// What the small dialogs' tests share besides the toolkit's busy screen: a toolkit with no
// window handle left.
#include "platform/machine.hpp"
#include "platform/toolkit/toolkit.hpp"
#include "tests/toolkit/screen_pattern.hpp"

namespace dialog_tests {

using toolkit_tests::cells_of;
using toolkit_tests::fill_pattern;

// Opens windows 1 to 10 in a corner, so no handle is free for a dialog; false if one would not.
inline bool open_every_window(platform::Machine& machine) {
  for (int handle = 1; handle <= platform::toolkit::max_windows; ++handle)
    if (!machine.toolkit().open_window(
            handle, {.interior = {2 + handle, 2 + handle, 3 + handle, 8 + handle}}))
      return false;
  return true;
}

}  // namespace dialog_tests
