#include "platform/machine.hpp"

int main() {
  auto machine = platform::open_process_machine();
  machine->shutdown();
  return 0;
}
