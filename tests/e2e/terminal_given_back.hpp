#pragma once
// What a program that ends (or stops) must leave on the tmux pane it ran in: the terminal as the
// shell that goes on in it finds it.
#include "tests/e2e/tmux_session.hpp"

namespace test_support {

// Cooked mode, blocking standard input, mouse reporting off and the cursor shown. The pane's
// first process (its shell) shares the program's standard input.
void expect_terminal_given_back(const TmuxSession& session);

}  // namespace test_support
