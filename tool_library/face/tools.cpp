// The Tools object: its PC made as the set-up asks and readied as a program's start-up readies
// it, the thread it belongs to, the screen as text and the steps of a scripted set-up.
#include "sylvanet/tools/tools.hpp"

#include <unistd.h>

#include <iostream>
#include <sstream>
#include <stdexcept>

#include "platform/toolkit/mouse_layer.hpp"
#include "platform/toolkit/toolkit.hpp"
#include "tool_library/face/machine_loan.hpp"
#include "tool_library/face/state.hpp"

namespace sylvanet::tools {

namespace {
platform::Environment settings_of(const MachineSetup& setup) {
  return setup.settings ? platform::Environment(*setup.settings)
                        : platform::Environment::of_process();
}

std::unique_ptr<detail::State> make_state(const MachineSetup& setup) {
  std::unique_ptr<platform::Machine> machine;
  platform::ScriptedInput* input = nullptr;
  platform::FakeClock* clock = nullptr;
  switch (setup.kind) {
    case MachineSetup::terminal:
      if (setup.settings)
        throw std::invalid_argument("a terminal set-up takes the process environment's settings");
      machine = platform::open_process_machine(setup.alternate_screen
                                                   ? platform::TerminalScreen::alternate
                                                   : platform::TerminalScreen::main);
      break;
    case MachineSetup::headless:
    case MachineSetup::scripted: {
      platform::MachineParts parts;
      parts.environment = settings_of(setup);
      if (setup.kind == MachineSetup::scripted) {
        auto steps = std::make_unique<platform::ScriptedInput>();
        auto fake_clock = std::make_unique<platform::FakeClock>();
        input = steps.get();
        clock = fake_clock.get();
        parts.input = std::move(steps);
        parts.clock = std::move(fake_clock);
      }
      machine = std::make_unique<platform::Machine>(std::move(parts));
      break;
    }
  }
  // The two calls a program's start-up makes before its first dialog: without them the mouse
  // pointer never shows and the window tables are not ready.
  platform::toolkit::mouse_initialise(*machine);
  machine->toolkit().initialise_tables();
  platform::Machine& made = *machine;
  auto state =
      std::make_unique<detail::State>(detail::State{.owned = std::move(machine), .machine = made});
  if (input) {
    state->target.emplace(detail::ScriptTarget{*input, *clock});
    state->script.emplace(*state->target);
    state->script->read(setup.steps);
  }
  return state;
}
}  // namespace

MachineSetup terminal_or_standard_input() {
  if (isatty(STDIN_FILENO))
    return {};
  std::ostringstream steps;
  steps << std::cin.rdbuf();
  return {.kind = MachineSetup::scripted, .steps = steps.str()};
}

Tools::Tools(const MachineSetup& setup)
    : state_(detail::library_call([&] { return make_state(setup); })) {}

Tools::Tools(const detail::MachineLoan& loan)
    : state_(std::make_unique<detail::State>(
          detail::State{.owned = nullptr, .machine = loan.machine})) {}

// The machine gives the terminal back as it goes.
Tools::~Tools() = default;

detail::State& Tools::state() const {
  // The face's own error: the platform's is not among the installed headers.
  if (!state_->owner.is_current())
    throw WrongThread();
  return *state_;
}

std::vector<std::string> Tools::screen_rows() const {
  const platform::Screen& screen = state().machine.screen();
  std::vector<std::string> rows;
  for (int row = 1; row <= platform::screen_rows; ++row) rows.push_back(screen.row_text(row));
  return rows;
}

Script& Tools::script() {
  detail::State& current = state();
  if (!current.script)
    throw std::logic_error("only a scripted set-up has a script");
  return *current.script;
}

}  // namespace sylvanet::tools
