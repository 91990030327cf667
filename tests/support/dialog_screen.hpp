#pragma once
// The toolkit tests' busy screen and their toolkit with no window handle left, for the small
// dialogs' tests.
#include "tests/support/screen_pattern.hpp"

namespace dialog_tests {

using toolkit_tests::cells_of;
using toolkit_tests::fill_pattern;
using toolkit_tests::open_every_window;

}  // namespace dialog_tests
