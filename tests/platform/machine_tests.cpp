/*
 * Drives a platform::Machine through its public calls, with scripted input sources in place of a
 * terminal, and checks key delivery, idling and the tie between a machine and the thread that made
 * it. An input source is moved into MachineParts and from there into the machine, which calls back
 * into it with a sink for keys. What a test wants to know afterwards therefore has to live outside
 * the source. The threading tests pass empty parts and work on the screen model alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/errors.hpp"
#include "platform/keyboard.hpp"
#include "platform/machine/machine.hpp"
#include "platform/owner_thread.hpp"

namespace {

// A terminal that hands a whole pasted text over in one read.
class PastedText final : public platform::InputSource {
 public:
  explicit PastedText(std::string text) : text_(std::move(text)) {}
  // Clearing the text makes the paste a single event: the first poll delivers every character,
  // later ones nothing, so a reader that drains the keys comes to an end.
  void poll(platform::InputSink& sink) override {
    for (char c : text_) sink.deliver(platform::Key::typed(static_cast<std::uint8_t>(c)));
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
  // The list belongs to the test and is held by reference, since the source itself is moved into
  // the machine; it must outlive that machine.
  explicit WaitRecorder(std::vector<std::optional<std::chrono::milliseconds>>& timeouts)
      : timeouts_(timeouts) {}
  void poll(platform::InputSink&) override {}
  void wait(platform::InputSink&, std::optional<std::chrono::milliseconds> timeout) override {
    timeouts_.push_back(timeout);
    // Throwing is the way out of idle(), and it keeps the list at one entry per call.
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
  // Of the 20 keys one is returned here, leaving 19. Reading the keyboard directly then counts
  // only what its buffer holds, so the capacity is expected and not 19.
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
  // Exactly one wait, with an empty timeout; a polling loop would have recorded a duration.
  EXPECT_EQ(timeouts, (std::vector<std::optional<std::chrono::milliseconds>>{std::nullopt}));
}

// One machine, one thread: every call from another thread is refused with an error that says
// so, while the machine's own thread goes on using it.
TEST(Machine, ACallFromAnotherThreadIsRefused) {
  platform::Machine machine{platform::MachineParts{}};
  const std::vector<std::pair<const char*, std::function<void()>>> calls = {
      {"screen", [&] { machine.screen(); }},
      {"keyboard", [&] { machine.keyboard(); }},
      {"mouse", [&] { machine.mouse(); }},
      {"clock", [&] { machine.clock(); }},
      {"dos", [&] { machine.dos(); }},
      {"toolkit", [&] { machine.toolkit(); }},
      {"environment", [&] { machine.environment(); }},
      {"read_key", [&] { machine.read_key(); }},
      {"mouse_request", [&] { machine.mouse_request({}); }},
      {"pointer_view", [&] { machine.pointer_view(); }},
      {"present", [&] { machine.present(); }},
      {"idle", [&] { machine.idle(); }},
      {"shutdown", [&] { machine.shutdown(); }},
  };
  for (const auto& [name, call] : calls) {
    // Stays as it is if the call returns normally, so the comparison below fails and names the
    // call.
    std::string refusal = "not refused";
    // Joined at once, so refusal is read only after the thread has ended. An exception other than
    // WrongThread would leave the thread and terminate the test program.
    std::thread([&, call = call] {
      try {
        call();
      } catch (const platform::WrongThread& error) {
        refusal = error.what();
      }
    }).join();
    EXPECT_EQ(refusal,
              "platform::Machine used from a thread other than the one that made it: one thread "
              "per machine")
        << name;
  }
  // The refused calls, shutdown among them, must have left the machine working for its owner.
  machine.screen().put(1, 1, {'A', 7});
  EXPECT_EQ(machine.screen().row_text(1).substr(0, 1), "A");
}

// Two machines, each in a thread of its own, run side by side.
TEST(Machine, MachinesOfTheirOwnRunInThreadsOfTheirOwn) {
  // Sized before the threads start, so each writes its own element and nothing reallocates.
  std::vector<std::string> rows(2);
  std::vector<std::thread> threads;
  for (std::size_t k = 0; k < rows.size(); ++k)
    threads.emplace_back([&rows, k] {
      // Made inside the thread, because the making thread becomes the owner.
      platform::Machine machine{platform::MachineParts{}};
      for (int column = 1; column <= platform::screen_columns; ++column)
        machine.screen().put(1, column, {static_cast<std::uint8_t>('A' + k), 7});
      machine.shutdown();
      // Read after shutdown: the screen model must still hold its cells, 'A' for k = 0 and 'B' for
      // k = 1.
      rows[k] = machine.screen().row_text(1);
    });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(rows[0], std::string(platform::screen_columns, 'A'));
  EXPECT_EQ(rows[1], std::string(platform::screen_columns, 'B'));
}
