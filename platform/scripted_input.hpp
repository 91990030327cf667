#pragma once
// Input for tests: keys, mouse moves, presses and releases, clock steps and checks, replayed one
// step each time the program waits. A script that runs dry while the program waits throws
// ScriptExhausted, so a test fails instead of hanging.
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "platform/clock.hpp"
#include "platform/input.hpp"

namespace platform {

class ScriptExhausted : public std::logic_error {
 public:
  ScriptExhausted();
};

enum class MouseButton { left, right };

class ScriptedInput final : public InputSource {
 public:
  ScriptedInput& key(KeyName name);
  // Each byte (code page 437) a key of its own.
  ScriptedInput& type(std::string_view text);
  ScriptedInput& move(int row, int column);
  ScriptedInput& press(MouseButton button = MouseButton::left);
  ScriptedInput& release(MouseButton button = MouseButton::left);
  // A move and a press in one step, the release in the next.
  ScriptedInput& click(int row, int column);
  // Runs when the program reaches this point of the script (it is waiting for input).
  ScriptedInput& then(std::function<void()> check);
  // Moves a fake clock on, as time passing between two inputs.
  ScriptedInput& advance(FakeClock& clock, double seconds);

  bool finished() const { return steps_.empty(); }

  void poll(InputSink&) override {}
  void wait(InputSink& sink, std::optional<std::chrono::milliseconds> timeout) override;

 private:
  struct Report {
    MouseReport report;
  };
  using Step = std::variant<Key, Report, std::function<void()>>;
  std::deque<Step> steps_;
  int row_ = 1, column_ = 1;
  bool left_ = false, right_ = false;
};

}  // namespace platform
