#pragma once
// What the toolkit needs of the machine it runs on, and no more: the screen it draws on, the
// mouse driver, a key read without waiting, and the wait between two polls. The machine
// implements it; the toolkit never sees the rest of the machine.
#include <optional>

#include "platform/keyboard.hpp"
#include "platform/mouse.hpp"

namespace platform {
class Screen;
}

namespace platform::toolkit {

class ToolkitHost {
 public:
  virtual Screen& screen() = 0;
  virtual MouseDriver& mouse() = 0;
  // A mouse driver call, with what the mouse did so far taken in first.
  virtual MouseRegisters mouse_request(MouseRegisters in) = 0;
  // Read a key without waiting (INKEY$).
  virtual std::optional<Key> read_key() = 0;
  // Shows the screen, then sleeps until input arrives; once a pass of every polling loop.
  virtual void idle() = 0;

 protected:
  ToolkitHost() = default;
  ~ToolkitHost() = default;
  ToolkitHost(const ToolkitHost&) = default;
  ToolkitHost& operator=(const ToolkitHost&) = default;
};

}  // namespace platform::toolkit
