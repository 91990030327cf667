#include "platform/terminal/terminal.hpp"

#include <poll.h>
#include <signal.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/errors.hpp"
#include "platform/terminal/control_sequences.hpp"

namespace platform::terminal {

namespace {
std::optional<std::string_view> view(const std::optional<std::string>& text) {
  if (!text)
    return std::nullopt;
  return std::string_view(*text);
}
}  // namespace

std::unique_ptr<Terminal> Terminal::open_controlling(const Environment& environment) {
  auto tty = Tty::open_controlling();
  if (!tty)
    return nullptr;
  const auto term = environment.get("TERM");
  const auto colorterm = environment.get("COLORTERM");
  return std::make_unique<Terminal>(std::move(tty), colour_depth(view(term), view(colorterm)));
}

Terminal::Terminal(std::unique_ptr<Tty> tty, ColourDepth depth)
    : tty_(std::move(tty)), renderer_(depth), placement_(place_screen(tty_->size())) {
  signals_.emplace(tty_->saved());
  take_terminal();
}

Terminal::~Terminal() {
  restore();
}

void Terminal::present(const Screen& screen, PointerView pointer) {
  if (!tty_->raw())
    return;
  take_signals();
  const TerminalSize size = tty_->size();
  placement_ = place_screen(size);
  tty_->write_all(renderer_.render(screen, pointer, size));
}

void Terminal::restore() {
  if (!tty_->raw())
    return;
  // No alternate screen is used, so what the program showed stays; the shell or the program
  // handed over to goes on below it.
  tty_->restore(cursor_below_screen);
  signals_.reset();
}

void Terminal::poll(InputSink& sink) {
  if (!tty_->raw())
    return;
  read_input(sink, false);
}

void Terminal::wait(InputSink& sink, std::chrono::milliseconds timeout) {
  if (!tty_->raw()) {
    // Given back: the terminal is the shell's again, so only the time passes.
    ::poll(nullptr, 0, static_cast<int>(timeout.count()));
    return;
  }
  // A pending ESC shortens the sleep to the moment it becomes the Escape key.
  if (const auto deadline = decoder_.deadline())
    timeout = std::clamp(*deadline - now(), std::chrono::milliseconds{0}, timeout);
  pollfd watched[2] = {{tty_->fd(), POLLIN, 0}, {signals_ ? signals_->wake_fd() : -1, POLLIN, 0}};
  const int ready = ::poll(watched, 2, static_cast<int>(timeout.count()));
  read_input(sink, ready > 0 && (watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)));
}

void Terminal::take_terminal() {
  // Armed only once raw mode is on: a process continued in the background is stopped by this
  // change of settings (SIGTTOU), and must not then give back what it never took.
  tty_->enter_raw_mode();
  signals_->arm();
  tty_->write_all(mouse_reporting_on);
}

void Terminal::take_signals() {
  if (!signals_)
    return;
  const SignalGuard::Pending pending = signals_->take_pending();
  if (pending.continued)
    take_terminal();
  // A resize repaints everything, even at the same size: the terminal may have reflowed or
  // cleared what it showed. After a stop the shell has written over it.
  if (pending.resized || pending.continued)
    renderer_.invalidate();
}

void Terminal::read_input(InputSink& sink, bool hung_up) {
  // After a continue the terminal is taken again before it is read: in the shell's line mode a
  // read would wait for a whole line.
  take_signals();
  const std::optional<std::string> bytes = tty_->read_available();
  if (!bytes || (hung_up && bytes->empty())) {
    // Under nohup the hang-up signal is ignored, but no input can ever come: the program ends
    // as if it had not been, rather than wait (or spin) for ever.
    ::raise(SIGHUP);
    throw HungUp();
  }
  take_in(*bytes, sink);
  deliver(decoder_.expire(now()), sink);
}

void Terminal::take_in(std::string_view bytes, InputSink& sink) {
  if (!bytes.empty())
    deliver(decoder_.feed(bytes, now()), sink);
}

void Terminal::deliver(const std::vector<InputEvent>& events, InputSink& sink) {
  for (const InputEvent& event : events) {
    if (std::holds_alternative<Interrupt>(event))
      throw Interrupted();
    if (const auto* key = std::get_if<Key>(&event))
      sink.deliver(*key);
    else
      sink.deliver(to_screen(std::get<MouseReport>(event), placement_));
  }
}

InputDecoder::Time Terminal::now() {
  return std::chrono::duration_cast<InputDecoder::Time>(
      std::chrono::steady_clock::now().time_since_epoch());
}

}  // namespace platform::terminal
