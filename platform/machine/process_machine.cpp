#include <memory>

#include "platform/machine/machine.hpp"
#include "platform/terminal/terminal.hpp"

namespace platform {

namespace {
// The terminal is both the display and the input source, which the machine owns apart; each
// part holds a share of it.
class TerminalDisplay final : public Display {
 public:
  explicit TerminalDisplay(std::shared_ptr<terminal::Terminal> terminal)
      : terminal_(std::move(terminal)) {}
  void present(const Screen& screen, PointerView pointer) override {
    terminal_->present(screen, pointer);
  }
  void restore(Ending ending) override { terminal_->restore(ending); }

 private:
  std::shared_ptr<terminal::Terminal> terminal_;
};

class TerminalInput final : public InputSource {
 public:
  explicit TerminalInput(std::shared_ptr<terminal::Terminal> terminal)
      : terminal_(std::move(terminal)) {}
  void poll(InputSink& sink) override { terminal_->poll(sink); }
  void wait(InputSink& sink, std::optional<std::chrono::milliseconds> timeout) override {
    terminal_->wait(sink, timeout);
  }
  void start_mouse_reporting() override { terminal_->start_mouse_reporting(); }
  void drop_unfinished_key() override { terminal_->drop_unfinished_key(); }

 private:
  std::shared_ptr<terminal::Terminal> terminal_;
};
}  // namespace

std::unique_ptr<Machine> open_process_machine(TerminalScreen screen) {
  MachineParts parts;
  parts.environment = Environment::of_process();
  // The user interface goes to the controlling terminal, so standard output stays free for
  // results; with no terminal the machine runs headless.
  if (std::shared_ptr<terminal::Terminal> terminal =
          terminal::Terminal::open_controlling(parts.environment, screen)) {
    parts.display = std::make_unique<TerminalDisplay>(terminal);
    parts.input = std::make_unique<TerminalInput>(terminal);
  }
  return std::make_unique<Machine>(std::move(parts));
}

}  // namespace platform
