/*
 * Checks how the machine takes keys from its input source and how it waits when there is nothing
 * to do. Two small sources stand in for a terminal: one delivers a long text in a single read, the
 * other notes how long it was asked to wait. Each is handed to the machine through its parts, and
 * the tests then use the machine's own calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/errors.hpp"
#include "platform/keyboard.hpp"
#include "platform/machine/machine.hpp"

namespace {

// A terminal that hands a whole pasted text over in one read.
class PastedText final : public platform::InputSource {
 public:
  explicit PastedText(std::string text) : text_(std::move(text)) {}
  void poll(platform::InputSink& sink) override {
    for (char c : text_) sink.deliver(platform::Key::typed(static_cast<std::uint8_t>(c)));
    // Cleared so the text is delivered once; otherwise reading until no key is left would never
    // end.
    text_.clear();
  }
  void wait(platform::InputSink& sink, std::optional<std::chrono::milliseconds>) override {
    poll(sink);
  }

 private:
  std::string text_;
};

// Records the timeout of every wait, and ends the program at the first.
class WaitRecorder final : public platform::InputSource {
 public:
  // Only a reference is kept, because the machine takes over the source. The caller's vector must
  // outlive it.
  explicit WaitRecorder(std::vector<std::optional<std::chrono::milliseconds>>& timeouts)
      : timeouts_(timeouts) {}
  void poll(platform::InputSink&) override {}
  void wait(platform::InputSink&, std::optional<std::chrono::milliseconds> timeout) override {
    timeouts_.push_back(timeout);
    // Leaves the waiting call by exception, since no key will ever arrive to end it.
    throw platform::Interrupted();
  }

 private:
  std::vector<std::optional<std::chrono::milliseconds>>& timeouts_;
};

std::string read_all(platform::Machine& machine) {
  std::string read;
  while (auto key = machine.read_key()) read += key->inkey();
  return read;
}

}  // namespace

TEST(Machine, APasteLongerThanTheKeyBufferArrivesWholeAndInOrder) {
  const std::string pasted = "C:\\SITE\\PATRO\\LETTREA.HTM and more than fifteen keys";
  platform::MachineParts parts;
  parts.input = std::make_unique<PastedText>(pasted);
  platform::Machine machine(std::move(parts));
  EXPECT_EQ(read_all(machine), pasted);
}

TEST(Machine, TheKeyBufferStillHoldsFifteenKeys) {
  platform::MachineParts parts;
  parts.input = std::make_unique<PastedText>(std::string(20, 'x'));
  platform::Machine machine(std::move(parts));
  // Takes one of the 20 keys, leaving 19, still more than the buffer holds. The loop then reads
  // the keyboard itself, so it counts only what was in the buffer.
  machine.read_key();  // takes the paste in
  int waiting = 0;
  while (machine.keyboard().read_key()) ++waiting;
  EXPECT_EQ(waiting, static_cast<int>(platform::Keyboard::capacity));
}

TEST(Machine, AWaitingLoopSleepsWithNoTimeoutSoNothingWakesIt) {
  std::vector<std::optional<std::chrono::milliseconds>> timeouts;
  platform::MachineParts parts;
  parts.input = std::make_unique<WaitRecorder>(timeouts);
  platform::Machine machine(std::move(parts));
  EXPECT_THROW(machine.idle(), platform::Interrupted);
  EXPECT_EQ(timeouts, (std::vector<std::optional<std::chrono::milliseconds>>{std::nullopt}));
}
