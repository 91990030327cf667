/*
 * Runs a program body on a newly opened machine and turns the exceptions that end it into an exit
 * status. Opening has a try block of its own, because until it succeeds there is no machine to
 * shut down.
 */
#include "platform/run_program.hpp"

#include <iostream>

#include "platform/errors.hpp"

namespace platform {

int run_program(const std::function<int(Machine&)>& body) {
  return run_program(open_process_machine, body);
}

int run_program(const std::function<std::unique_ptr<Machine>()>& open_machine,
                const std::function<int(Machine&)>& body) {
  std::unique_ptr<Machine> opened;
  try {
    opened = open_machine();
  } catch (const ProgramTermination& end) {
    std::cerr << end.what() << '\n';
    return end.exit_status();
  }
  Machine& machine = *opened;
  try {
    const int status = body(machine);
    machine.shutdown();
    return status;
  } catch (const RuntimeError& error) {
    // Shut down first, so that the message reaches stderr after the machine has finished with the
    // terminal.
    machine.shutdown();
    std::cerr << error.what() << '\n';
    return error.exit_status();
  } catch (const ProgramTermination& end) {
    machine.shutdown();
    // An empty message prints nothing, not even a blank line.
    if (*end.what())
      std::cerr << end.what() << '\n';
    return end.exit_status();
  } catch (const Interrupted&) {
    machine.shutdown();
    return Interrupted::exit_status;
  } catch (const HungUp&) {
    machine.shutdown();
    return HungUp::exit_status;
  }
}

}  // namespace platform
