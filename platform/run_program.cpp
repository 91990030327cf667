#include "platform/run_program.hpp"

#include <iostream>

#include "platform/errors.hpp"

namespace platform {

int run_program(const std::function<int(Machine&)>& body) {
  auto machine = open_process_machine();
  try {
    const int status = body(*machine);
    machine->shutdown();
    return status;
  } catch (const RuntimeError& error) {
    machine->shutdown();
    std::cerr << error.what() << '\n';
    return error.exit_status();
  } catch (const ProgramTermination& end) {
    machine->shutdown();
    if (*end.what())
      std::cerr << end.what() << '\n';
    return end.exit_status();
  } catch (const Interrupted&) {
    machine->shutdown();
    return Interrupted::exit_status;
  }
}

}  // namespace platform
