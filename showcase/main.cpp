// showcase: a menu of the tool library's dialogs; showcase NAME [ARGS]: opens one directly and
// prints its results; showcase --script FILE NAME [ARGS]: the same, headless, replaying FILE as
// its input (showcase/script.hpp). showcase --help tells it all.
#include <string>
#include <vector>

#include "showcase/command_line.hpp"

int main(int argc, char** argv) {
  return showcase::run_command_line(std::vector<std::string>(argv + 1, argv + argc));
}
