#include "platform/run_program.hpp"

#include <iostream>

#include "platform/errors.hpp"

namespace platform {

int run_program(const std::function<int(Machine&)>& body) {
  std::unique_ptr<Machine> machine;
  try {
    machine = open_process_machine();
  } catch (const ProgramTermination& end) {
    // A machine that cannot be set up as the environment asks (no font for the screenshot)
    // ends the program before it starts.
    std::cerr << end.what() << '\n';
    return end.exit_status();
  }
  return run_program(*machine, body);
}

int run_program(Machine& machine, const std::function<int(Machine&)>& body) {
  try {
    const int status = body(machine);
    machine.shutdown();
    return status;
  } catch (const RuntimeError& error) {
    machine.shutdown();
    std::cerr << error.what() << '\n';
    return error.exit_status();
  } catch (const ProgramTermination& end) {
    machine.shutdown();
    if (*end.what())
      std::cerr << end.what() << '\n';
    return end.exit_status();
  } catch (const Interrupted&) {
    machine.shutdown();
    return Interrupted::exit_status;
  }
}

}  // namespace platform
