#pragma once
// The showcase's exit statuses, one table for every way it can end (README lists them).
#include "platform/input.hpp"

namespace showcase {

inline constexpr int gave_result = 0;
inline constexpr int cancelled = 1;
inline constexpr int usage_error = 2;  // the command line does not fit the usage
// The script of a scripted run cannot be read or carried out: a line it cannot read, a shot it
// cannot write, or its end while the dialog still waits for input.
inline constexpr int script_failed = 3;
// The dialog cannot be shown at all, whatever the user would do (an alert box wider than the
// screen): a failure, not a cancel.
inline constexpr int cannot_be_shown = 4;
// A dialog waits for input and there is no terminal to bring it.
inline constexpr int no_terminal = platform::NoInput::no_terminal_status;
// What the run was to print (its results, the help) could not be written to standard output:
// a full disk, a closed stream. It takes the place of a result or a cancel.
inline constexpr int output_unwritten = 9;
// A run-time error ends with the run-time's own number (5, 7, 52 to 76), Ctrl+C with 130, a
// terminal lost under nohup with 129 (platform::HungUp).

}  // namespace showcase
