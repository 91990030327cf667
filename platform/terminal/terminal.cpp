#include "platform/terminal/terminal.hpp"

#include <poll.h>
#include <signal.h>

#include <algorithm>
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
  // The guard is armed before raw mode starts, so no signal can find raw mode unguarded.
  signals_.emplace(tty_->saved());
  tty_->enter_raw_mode();
  tty_->write_all(mouse_reporting_on);
}

Terminal::~Terminal() {
  restore();
}

void Terminal::present(const Screen& screen, PointerView pointer) {
  if (!tty_->raw()) {
    // The screen's damage goes with this frame, so a later one cannot tell what it missed.
    renderer_.invalidate();
    return;
  }
  // A resize repaints everything, even at the same size: the terminal may have reflowed or
  // cleared what it showed.
  if (signals_ && signals_->take_resized())
    renderer_.invalidate();
  const TerminalSize size = tty_->size();
  placement_ = place_screen(size);
  tty_->write_all(renderer_.render(screen, pointer, size));
}

void Terminal::restore() {
  if (!tty_->raw())
    return;
  // No alternate screen is used, so what the program showed stays; the shell or the program
  // handed over to goes on below it.
  const std::string below = "\x1b[" + std::to_string(placement_.terminal.rows) + ";1H\r\n";
  tty_->restore(below);
  signals_.reset();
}

void Terminal::poll(InputSink& sink) {
  if (!tty_->raw())
    return;
  take_in(tty_->read_available(), sink);
  deliver(decoder_.expire(now()), sink);
}

void Terminal::wait(InputSink& sink, std::optional<std::chrono::milliseconds> timeout) {
  if (!tty_->raw()) {
    // Given back: the terminal is the shell's again, so only the time passes; with no timeout
    // nothing could ever end the wait, which ends the program as having no terminal does.
    if (timeout)
      ::poll(nullptr, 0, static_cast<int>(timeout->count()));
    else
      NoInput().wait(sink, timeout);
    return;
  }
  // A pending ESC shortens the sleep to the moment it becomes the Escape key; with neither the
  // sleep has no end but input or a resize, so a dialog waiting idle never wakes.
  if (const auto deadline = decoder_.deadline()) {
    const auto due = std::max(*deadline - now(), std::chrono::milliseconds{0});
    timeout = timeout ? std::min(*timeout, due) : due;
  }
  const int poll_timeout = timeout ? static_cast<int>(timeout->count()) : -1;
  pollfd watched[2] = {{tty_->fd(), POLLIN, 0}, {signals_ ? signals_->wake_fd() : -1, POLLIN, 0}};
  const int ready = ::poll(watched, 2, poll_timeout);
  if (ready > 0 && (watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) &&
      !(watched[0].revents & POLLIN)) {
    // The terminal went away without the kernel saying so (not our controlling terminal):
    // end as a hang-up ends a program. Under nohup the hang-up is ignored, but no input can
    // ever come, so the program ends as at Ctrl+C rather than wait for ever.
    ::raise(SIGHUP);
    throw Interrupted();
  }
  poll(sink);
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
