#pragma once
// The script of a scripted showcase run: the library's script lines (sylvanet/tools/script.hpp:
// key, type, move, click, press, release, wait), replayed one step each time the dialog waits
// for input, and one step of the showcase's own:
//
//   shot PATH           the screen as the dialog shows it now, written to PATH as PNG
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/clock.hpp"
#include "platform/scripted_input.hpp"

namespace showcase {

class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using Shoot = std::function<void(const std::string& path)>;

// Adds the steps of `text` to `input`; `wait` moves `clock`, `shot` calls `shoot`. Throws
// ScriptError naming the line of a step it cannot read.
void read_script(std::string_view text, platform::ScriptedInput& input, platform::FakeClock& clock,
                 const Shoot& shoot);

}  // namespace showcase
