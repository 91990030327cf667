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

std::unique_ptr<Terminal> Terminal::open_controlling(const Environment& environment,
                                                     TerminalScreen screen) {
  auto tty = Tty::open_controlling();
  if (!tty)
    return nullptr;
  const auto term = environment.get("TERM");
  const auto colorterm = environment.get("COLORTERM");
  return std::make_unique<Terminal>(std::move(tty), colour_depth(view(term), view(colorterm)),
                                    screen);
}

Terminal::Terminal(std::unique_ptr<Tty> tty, ColourDepth depth, TerminalScreen screen)
    : tty_(std::move(tty)),
      renderer_(depth),
      placement_(place_screen(tty_->size())),
      screen_(screen) {
  if (screen_ == TerminalScreen::alternate)
    tty_->draw_on_alternate_screen();
  // The guard is armed before the settings change, so no signal can find them unguarded.
  signals_.emplace(tty_->saved());
  tty_->enter_quiet_mode();
  if (screen_ == TerminalScreen::alternate)
    tty_->write_all(alternate_screen_on);
}

Terminal::~Terminal() {
  restore(Ending::to_shell);
}

void Terminal::present(const Screen& screen, PointerView pointer) {
  if (!tty_->taken()) {
    // The screen's damage goes with this frame, so a later one cannot tell what it missed.
    renderer_.invalidate();
    return;
  }
  take_signals();
  const TerminalSize size = placement_.terminal;
  tty_->write_all(renderer_.render(screen, pointer, size));
  cursor_row_ = std::min(placement_.top + screen.cursor_row(), size.rows);
  cursor_column_ = std::min(placement_.left + screen.cursor_column(), size.columns);
}

void Terminal::restore(Ending ending) {
  if (!tty_->taken())
    return;
  if (mouse_reporting_)
    drain_mouse_reports();
  // Nothing of the mouse is left in the terminal's buffer now: what remains was typed, and is
  // the next program's.
  tty_->restore(farewell(ending), UnreadInput::keep);
  signals_.reset();
}

std::string Terminal::farewell(Ending ending) const {
  if (screen_ == TerminalScreen::alternate)
    return {};  // leaving the alternate screen puts the shell's cursor back
  const auto cursor_to = [](int row, int column) {
    return "\x1b[" + std::to_string(row) + ';' + std::to_string(column) + 'H';
  };
  if (ending == Ending::hand_back)
    return cursor_to(cursor_row_, cursor_column_);
  // The shell goes on below what the program showed, scrolling only when no row is free.
  const int below = placement_.top + screen_rows + 1;
  if (below <= placement_.terminal.rows)
    return cursor_to(below, 1);
  return cursor_to(placement_.terminal.rows, 1) + "\r\n";
}

void Terminal::drain_mouse_reports() {
  constexpr std::chrono::milliseconds longest_wait{200};
  tty_->write_all(mouse_reporting_off);
  tty_->write_all(status_question);
  mouse_reporting_ = false;
  // The answer comes after every report the terminal sent before it read "off"; a terminal
  // that does not answer is waited for a moment only.
  const auto until = std::chrono::steady_clock::now() + longest_wait;
  std::string arrived;
  while (arrived.find(status_answer) == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    pollfd watched{tty_->fd(), POLLIN, 0};
    if (left.count() <= 0 || ::poll(&watched, 1, static_cast<int>(left.count())) <= 0)
      return;
    const std::optional<std::string> bytes = tty_->read_available();
    if (!bytes || bytes->empty())
      return;  // hung up
    arrived += *bytes;
  }
}

bool Terminal::ready_to_read() {
  if (!tty_->taken())
    return false;
  if (!tty_->raw())
    tty_->enter_raw_mode();
  return true;
}

void Terminal::start_mouse_reporting() {
  if (mouse_reporting_ || !ready_to_read())
    return;
  tty_->write_all(mouse_reporting_on);
  mouse_reporting_ = true;
}

void Terminal::poll(InputSink& sink) {
  if (!ready_to_read())
    return;
  read_input(sink, false);
}

void Terminal::wait(InputSink& sink, std::optional<std::chrono::milliseconds> timeout) {
  if (!ready_to_read()) {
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
  read_input(sink, ready > 0 && (watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)));
}

void Terminal::take_signals() {
  if (!signals_)
    return;
  const SignalGuard::Pending pending = signals_->take_pending();
  if (pending.continued)
    take_again();
  // A resize repaints everything, even at the same size: the terminal may have reflowed or
  // cleared what it showed. After a stop the shell has written over it, maybe at another size.
  // The size is asked only then: the resize signal says when it changes.
  if (pending.resized || pending.continued) {
    placement_ = place_screen(tty_->size());
    renderer_.invalidate();
  }
}

void Terminal::take_again() {
  tty_->take_again();
  // Armed only once the settings are back: a process continued in the background is stopped
  // by that change (SIGTTOU), and must not then give back what it did not take.
  signals_->arm();
  if (screen_ == TerminalScreen::alternate)
    tty_->write_all(alternate_screen_on);
  if (mouse_reporting_)
    tty_->write_all(mouse_reporting_on);
}

void Terminal::read_input(InputSink& sink, bool hung_up) {
  // After a continue the terminal is taken again before it is read: in the shell's line mode a
  // read would wait for a whole line.
  take_signals();
  const std::optional<std::string> bytes = tty_->read_available();
  if (!bytes || (hung_up && bytes->empty())) {
    // The terminal is gone (a window closed). Under nohup the hang-up signal is ignored, but no
    // input can ever come: the program ends as if it had not been, rather than wait (or spin)
    // for ever.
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
