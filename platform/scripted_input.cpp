/*
 * Builder calls append steps to a queue and return the object for chaining; a wait() takes steps
 * from the front up to and including one key or mouse report. Pointer position and button state
 * are tracked while the script is built, not while it is replayed, so a report is complete once
 * queued. wait() ignores its timeout.
 */
#include "platform/scripted_input.hpp"

#include "platform/errors.hpp"

namespace platform {

ScriptExhausted::ScriptExhausted()
    : std::logic_error("scripted input ran dry while the program waits for input") {}

void NoInput::wait(InputSink&, std::optional<std::chrono::milliseconds>) {
  throw ProgramTermination("no terminal to read keys or the mouse from", no_terminal_status);
}

ScriptedInput& ScriptedInput::key(KeyName name) {
  steps_.emplace_back(Key::named(name));
  return *this;
}

ScriptedInput& ScriptedInput::type(std::string_view text) {
  for (char c : text) steps_.emplace_back(Key::typed(static_cast<std::uint8_t>(c)));
  return *this;
}

ScriptedInput& ScriptedInput::move(int row, int column) {
  row_ = row;
  column_ = column;
  steps_.emplace_back(Report{{MouseReport::Kind::motion, row, column, left_, right_, false}});
  return *this;
}

ScriptedInput& ScriptedInput::press(MouseButton button) {
  (button == MouseButton::left ? left_ : right_) = true;
  // Reported at the position last given to move() or click(), or at row 1, column 1 without one,
  // with the button already counted as held.
  steps_.emplace_back(Report{{MouseReport::Kind::press, row_, column_, left_, right_, false}});
  return *this;
}

ScriptedInput& ScriptedInput::release(MouseButton button) {
  (button == MouseButton::left ? left_ : right_) = false;
  steps_.emplace_back(Report{{MouseReport::Kind::release, row_, column_, left_, right_, false}});
  return *this;
}

ScriptedInput& ScriptedInput::click(int row, int column) {
  row_ = row;
  column_ = column;
  // The position is set without queueing a motion report, so a click takes two waits.
  return press().release();
}

ScriptedInput& ScriptedInput::then(std::function<void()> check) {
  steps_.emplace_back(std::move(check));
  return *this;
}

ScriptedInput& ScriptedInput::advance(FakeClock& clock, double seconds) {
  // The clock is held by reference and must outlive the replay.
  return then([&clock, seconds] { clock.advance(seconds); });
}

void ScriptedInput::wait(InputSink& sink, std::optional<std::chrono::milliseconds>) {
  // Checks run until the next input, which is the one delivered by this wait.
  while (!steps_.empty()) {
    // Taken off the queue before it runs, so a check that is the last step sees finished() as
    // true.
    Step step = std::move(steps_.front());
    steps_.pop_front();
    if (auto* check = std::get_if<std::function<void()>>(&step)) {
      (*check)();
      continue;
    }
    if (auto* key = std::get_if<Key>(&step))
      sink.deliver(*key);
    else
      sink.deliver(std::get<Report>(step).report);
    return;
  }
  throw ScriptExhausted();
}

}  // namespace platform
