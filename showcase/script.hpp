#pragma once
// The script of a scripted showcase run: one step a line, replayed each time the dialog waits
// for input. Blank lines and lines starting with # are skipped.
//
//   key NAME...         enter tab shift-tab escape backspace up down left right home end
//                       pgup pgdn insert delete space
//   type TEXT           the rest of the line, each character a key (UTF-8, into code page 437)
//   move ROW COLUMN     the mouse to a screen cell (1-based)
//   click ROW COLUMN    move there, press the left button, then release it
//   press [left|right]  a button down where the mouse is; release [left|right] lets it go
//   wait SECONDS        time passes; the clock stands still otherwise, so two quick clicks on
//                       one cell are a double click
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
