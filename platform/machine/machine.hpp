#pragma once
// The emulated PC: one object that owns every service the program reaches outside itself, and
// the host the toolkit runs on. One machine belongs to the thread that made it: each of its
// calls (the toolkit's too, which go through it) made from another thread throws WrongThread,
// and what it hands out (its DOS services, its screen) is for its own thread alone. Headless
// machines of their own in other threads are free to run.
#include <chrono>
#include <deque>
#include <memory>
#include <optional>

#include "platform/clock.hpp"
#include "platform/environment.hpp"
#include "platform/input.hpp"
#include "platform/keyboard.hpp"
#include "platform/mouse.hpp"
#include "platform/owner_thread.hpp"
#include "platform/screen.hpp"
#include "platform/toolkit/toolkit_host.hpp"

namespace platform {

namespace dos {
class Dos;
}
namespace toolkit {
class Toolkit;
}
namespace screenshot {
struct PsfFont;
}

struct MachineParts {
  Environment environment;
  std::unique_ptr<Display> display;
  std::unique_ptr<InputSource> input;
  std::unique_ptr<Clock> clock;
};

class Machine final : public toolkit::ToolkitHost, private InputSink {
 public:
  explicit Machine(MachineParts parts);
  ~Machine() override;
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Screen& screen() override { return owned(screen_); }
  Keyboard& keyboard() { return owned(keyboard_); }
  MouseDriver& mouse() override { return owned(mouse_); }
  Clock& clock() { return owned(*clock_); }
  dos::Dos& dos() { return owned(*dos_); }
  toolkit::Toolkit& toolkit() { return owned(*toolkit_); }
  const Environment& environment() const { return owned(environment_); }

  // Read a key without waiting (INKEY$).
  std::optional<Key> read_key() override;
  // Once the keyboard is emptied, a key that has begun to arrive goes too.
  void drop_unfinished_key() { owned(*input_).drop_unfinished_key(); }
  // A mouse driver call, with what the mouse did so far taken in first.
  MouseRegisters mouse_request(MouseRegisters in) override;

  // What the display shows of the mouse pointer.
  PointerView pointer_view() const;

  // Shows the screen as it stands; the screen's damage starts afresh for the next frame.
  void present();
  // Shows the screen, then sleeps until input arrives (or the terminal is resized), with no
  // timeout: nothing of the program is due while it waits. Every loop that polls the keyboard or
  // the mouse calls this once a pass, so no loop spins and a waiting dialog never wakes.
  void idle() override;

  // Leaves the terminal as it was found (see Ending), and writes the screen dump and the
  // screenshot if they are asked for. Runs once; later calls do nothing.
  void shutdown(Ending ending = Ending::to_shell);

 private:
  // `part`, once the call is known to come from the machine's own thread.
  template <typename Part>
  Part& owned(Part& part) const {
    owner_.check();
    return part;
  }
  void deliver(const Key& key) override;
  void deliver(const MouseReport& report) override;
  // One key at a time: no further than the key the program reads next (the one that ends a
  // dialog), so the rest is the next program's.
  bool wants_key() const override { return keyboard_.empty() && typed_ahead_.empty(); }
  void write_screen_dump();
  void write_screenshot();

  OwnerThread owner_{"platform::Machine"};
  Environment environment_;
  Screen screen_;
  Keyboard keyboard_;
  std::deque<Key> typed_ahead_;  // keys that arrived while the BIOS buffer was full
  MouseDriver mouse_;
  std::unique_ptr<Display> display_;
  std::unique_ptr<InputSource> input_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<dos::Dos> dos_;
  std::unique_ptr<toolkit::Toolkit> toolkit_;
  // Loaded at start when DOS_SCREENSHOT asks for a screenshot, so a missing font stops the
  // program before it does anything rather than at its end.
  std::unique_ptr<screenshot::PsfFont> screenshot_font_;
  bool shut_down_ = false;
  // A key came since the last idle: the loop has not yet had a pass to read it.
  bool key_unseen_ = false;
};

// The machine of this process: the controlling terminal when there is one (drawn on `screen`),
// else headless; drives, mouse and dumps as the environment sets them.
std::unique_ptr<Machine> open_process_machine(TerminalScreen screen = TerminalScreen::main);

}  // namespace platform
