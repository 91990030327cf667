// showcase: a menu of the tool library's dialogs; showcase NAME [ARGS]: opens one directly and
// prints its results; showcase --script FILE NAME [ARGS]: the same, headless, replaying FILE as
// its input (showcase/script.hpp); showcase --version: the version of the programs.
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/run_program.hpp"
#include "showcase/entries.hpp"
#include "showcase/menu.hpp"
#include "showcase/scripted_run.hpp"

namespace {

int usage() {
  std::cerr << "usage: showcase [[--script FILE] NAME [ARGS]]\n";
  for (const auto& entry : showcase::entries())
    std::cerr << "  showcase " << entry.name << ' ' << entry.usage << '\n';
  return showcase::usage_error;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--version") {
    std::cout << "showcase " << SHOWCASE_VERSION << '\n';
    return 0;
  }
  if (argc < 2)
    return platform::run_program(showcase::run_menu);
  int first = 1;
  std::string script;
  if (argc > 2 && std::string(argv[1]) == "--script") {
    script = argv[2];
    first = 3;
  }
  if (argc <= first)
    return usage();
  const std::string name = argv[first];
  for (const auto& entry : showcase::entries()) {
    if (name != entry.name)
      continue;
    const std::vector<std::string> arguments(argv + first + 1, argv + argc);
    // Printed once the terminal is restored, so results never mix with the screen.
    std::ostringstream results;
    showcase::Output out(results);
    auto run = [&](platform::Machine& machine) {
      showcase::Session session;
      return entry.run(machine, session, arguments, out);
    };
    const int status = script.empty() ? platform::run_program(run)
                                      : showcase::run_scripted(script, entry, arguments, out);
    std::cout << results.str();
    if (status == showcase::usage_error)
      std::cerr << "usage: showcase " << entry.name << ' ' << entry.usage << '\n';
    return status;
  }
  return usage();
}
