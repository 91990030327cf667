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
};

// What the display needs to know of the mouse pointer.
struct PointerView {
  bool visible = false;
  int row = 1;
  int column = 1;
  friend bool operator==(const PointerView&, const PointerView&) = default;
};

class Display {
 public:
  virtual ~Display() = default;
  // Shows the screen; only what changed since the last frame needs sending, and the screen's
  // damage tells which cells those can be.
  virtual void present(const Screen& screen, PointerView pointer) = 0;
  // Gives the terminal back as it was found, leaving the screen's content visible. Called at
  // every way out: normal end, run-time error, the hand-back to another program.
  virtual void restore() = 0;
};

// No terminal: nothing is drawn.
class HeadlessDisplay final : public Display {
 public:
  void present(const Screen&, PointerView) override {}
  void restore() override {}
};

// No terminal and no script: nothing can ever arrive, so waiting for it is an error rather
// than a hang.
class NoInput final : public InputSource {
 public:
  static constexpr int no_terminal_status = 1;
  void poll(InputSink&) override {}
  void wait(InputSink&, std::optional<std::chrono::milliseconds>) override;
};

}  // namespace platform
