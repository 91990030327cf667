/*
 * Builds the machine of this process from default parts and the process's environment.
 */
#include "platform/machine.hpp"

namespace platform {

std::unique_ptr<Machine> open_process_machine() {
  MachineParts parts;
  parts.environment = Environment::of_process();
  return std::make_unique<Machine>(std::move(parts));
}

}  // namespace platform
