#pragma once
// How a Tools object makes its emulated PC: on the terminal, headless, or replaying a script.
#include <optional>
#include <string>
#include <vector>

namespace sylvanet::tools {

struct MachineSetup {
  enum Kind {
    // The controlling terminal when there is one; with none, headless.
    terminal,
    // No terminal at all, nothing drawn anywhere: what needs no user runs, and a dialog that
    // waits for input throws NoInput.
    headless,
    // No terminal; the dialogs read the steps of Tools::script().
    scripted,
  };
  Kind kind = Kind::terminal;
  // On a terminal: draw on its alternate screen, so the shell's screen comes back as it was at
  // the end. Otherwise what the dialogs showed stays, as it did under DOS.
  bool alternate_screen = false;
  // Headless and scripted only: the settings in place of the process environment
  // ("DOS_DRIVE_C=/srv/site", see docs/settings.md). Nullopt: the process environment.
  std::optional<std::vector<std::string>> settings{};
  // Scripted only: steps to replay, one a line as Script::read reads them; Tools::script() adds
  // more.
  std::string steps{};
};

// The user at the terminal when standard input is one; else a scripted set-up replaying the
// steps standard input holds, so a program's flows run from a shell or a test with no terminal:
//   printf 'key tab\nkey enter\n' | program
MachineSetup terminal_or_standard_input();

}  // namespace sylvanet::tools
