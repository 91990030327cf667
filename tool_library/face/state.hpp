#pragma once
// What a Tools object holds, and the frame of each of its calls: the emulated PC, the steps of a
// scripted set-up, what the file chooser keeps between openings, and the platform's errors
// turned into the library's own.
#include <memory>
#include <optional>
#include <string>

#include "platform/clock.hpp"
#include "platform/machine/machine.hpp"
#include "platform/owner_thread.hpp"
#include "platform/scripted_input.hpp"
#include "sylvanet/tools/script.hpp"
#include "tool_library/file_chooser/options.hpp"

namespace sylvanet::tools::detail {

struct ScriptTarget {
  platform::ScriptedInput& input;
  platform::FakeClock& clock;
};

struct State {
  // Empty when the PC is on loan: its owner then meets the platform's errors itself.
  std::unique_ptr<platform::Machine> owned;
  platform::Machine& machine;
  platform::OwnerThread owner{"a Tools object"};
  std::optional<ScriptTarget> target{};
  std::optional<Script> script{};
  tool_library::FileChooserOptions chooser_options{};
  std::string search_text{};
};

// Rethrows the exception being handled as the library's own error where it is one of the
// platform's; any other as it is. Only from inside a catch block.
[[noreturn]] void rethrow_as_library_error();

// Runs `call` with the PC; what the platform throws reaches an owning caller as the library's
// error.
template <typename Call>
auto on_machine(State& state, Call&& call) {
  if (!state.owned)
    return call(state.machine);
  try {
    return call(state.machine);
  } catch (...) {
    rethrow_as_library_error();
  }
}

// The same for routines that need no PC.
template <typename Call>
auto library_call(Call&& call) {
  try {
    return call();
  } catch (...) {
    rethrow_as_library_error();
  }
}

}  // namespace sylvanet::tools::detail
