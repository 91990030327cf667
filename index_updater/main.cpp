#include "platform/run_program.hpp"

int main() {
  return platform::run_program([](platform::Machine&) { return 0; });
}
