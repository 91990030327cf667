#pragma once
// How a Tools object makes its emulated PC: on the terminal, headless, or replaying a script.
#include <optional>
#include <string>
#include <vector>

namespace sylvanet::tools {

struct Setup {
  enum class Kind {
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
};

}  // namespace sylvanet::tools
