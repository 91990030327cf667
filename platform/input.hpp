#pragma once
// Where keys and mouse reports come from (the terminal, or a script in tests), and the
// display the screen is shown on.
#include <chrono>
#include <optional>

#include "platform/keyboard.hpp"
#include "platform/mouse.hpp"

namespace platform {

class Screen;

class InputSink {
 public:
  virtual ~InputSink() = default;
  virtual void deliver(const Key& key) = 0;
  virtual void deliver(const MouseReport& report) = 0;
  // Whether a key is taken now. A source keeps the keys that are not, in order, and gives
  // them back to the terminal when the program ends without them (the next program's).
  virtual bool wants_key() const { return true; }
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Delivers what has already arrived, without waiting.
  virtual void poll(InputSink& sink) = 0;
  // Sleeps until input arrives, the timeout passes (none: no limit) or a deadline of the
  // source's own comes (the wait that tells the Escape key from a sequence), then delivers what
  // came. This is where every waiting loop of the program spends its time.
  virtual void wait(InputSink& sink, std::optional<std::chrono::milliseconds> timeout) = 0;
  // The program wants the mouse from now on. A terminal reports it only from then, so a
  // program that never asks leaves nothing of it behind for the next one.
  virtual void start_mouse_reporting() {}
  // The keyboard was emptied: a key still arriving in pieces (a lone ESC waiting to tell the
  // Escape key from a sequence) was typed before, and goes with the rest.
  virtual void drop_unfinished_key() {}
};

// What the display needs to know of the mouse pointer.
struct PointerView {
  bool visible = false;
  int row = 1;
  int column = 1;
  friend bool operator==(const PointerView&, const PointerView&) = default;
};

// How a program leaves the terminal.
enum class Ending {
  to_shell,   // its own end: the cursor goes below the screen, for the shell's next lines
  hand_back,  // another program takes the machine over: the screen and cursor exactly as DOS
              // had them
};

// Where a program draws on a real terminal.
enum class TerminalScreen {
  main,       // the terminal's own screen: what the program showed stays after it (the DOS way)
  alternate,  // a screen of its own, left at the end, so the shell's screen comes back as it was
};

class Display {
 public:
  virtual ~Display() = default;
  // Shows the screen; only what changed since the last frame needs sending, and the screen's
  // damage tells which cells those can be.
  virtual void present(const Screen& screen, PointerView pointer) = 0;
  // Gives the terminal back as it was found. Called at every way out: normal end, run-time
  // error, the hand-back to another program.
  virtual void restore(Ending ending) = 0;
};

// No terminal: nothing is drawn.
class HeadlessDisplay final : public Display {
 public:
  void present(const Screen&, PointerView) override {}
  void restore(Ending) override {}
};

// No terminal and no script: nothing can ever arrive, so waiting for it is an error rather
// than a hang.
class NoInput final : public InputSource {
 public:
  // Apart from the statuses of a dialog's answers (0, 1) and of the run-time errors.
  static constexpr int no_terminal_status = 6;
  void poll(InputSink&) override {}
  void wait(InputSink&, std::optional<std::chrono::milliseconds>) override;
};

}  // namespace platform
