#pragma once
// The outermost frame of a program: the machine of the process, and the run-time error report
// for an error that ends the program.
#include <functional>

#include "platform/machine/machine.hpp"

namespace platform {

// Runs `body` on the machine of this process. A run-time error ends it with the report: the
// terminal restored with the screen left visible, the standard message on stderr, and the
// error's own exit status, which is returned. Ctrl+C ends it the same way, silently, with the
// status of a death by SIGINT (130); a terminal lost under nohup, with that of SIGHUP (129).
int run_program(const std::function<int(Machine&)>& body);
// The same on a machine that `open_machine` makes (a headless one replaying a script). A
// machine that cannot be set up as the environment asks (no font for DOS_SCREENSHOT) throws
// ProgramTermination, and one the host has no resources for (no file descriptor to spare) a
// run-time error: either ends the program before it starts. Memory that runs out is the
// run-time error "Out of memory".
int run_program(const std::function<std::unique_ptr<Machine>()>& open_machine,
                const std::function<int(Machine&)>& body);

}  // namespace platform
