// showcase: a menu of the tool library's dialogs; showcase NAME [ARGS]: opens one directly and
// prints its results.
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/run_program.hpp"
#include "showcase/entries.hpp"
#include "showcase/menu.hpp"

namespace {

int usage() {
  std::cerr << "usage: showcase [NAME [ARGS]]\n";
  for (const auto& entry : showcase::entries())
    std::cerr << "  showcase " << entry.name << ' ' << entry.usage << '\n';
  return showcase::usage_error;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2)
    return platform::run_program(showcase::run_menu);
  const std::string name = argv[1];
  for (const auto& entry : showcase::entries()) {
    if (name != entry.name)
      continue;
    const std::vector<std::string> arguments(argv + 2, argv + argc);
    // Printed once the terminal is restored, so results never mix with the screen.
    std::ostringstream results;
    showcase::Output out(results);
    const int status = platform::run_program([&](platform::Machine& machine) {
      showcase::Session session;
      return entry.run(machine, session, arguments, out);
    });
    std::cout << results.str();
    if (status == showcase::usage_error)
      std::cerr << "usage: showcase " << entry.name << ' ' << entry.usage << '\n';
    return status;
  }
  return usage();
}
