#include "platform/terminal/terminal.hpp"

#include <poll.h>
#include <signal.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "platform/errors.hpp"
#include "platform/terminal/control_sequences.hpp"

namespace platform::terminal {

namespace {
// Long enough for a terminal on this machine or a near one to answer the start's question; a
// slower link draws in UTF-8 until its answer, which is still awaited before the end.
constexpr std::chrono::milliseconds start_answer_wait{200};
// How long after it was asked an answer may still come before the end: beyond it the terminal
// is taken to answer nothing.
constexpr std::chrono::milliseconds late_answer_limit{1000};
// The end's status question, to a terminal known to answer: its answer comes after every mouse
// report sent before mouse reporting ended.
constexpr std::chrono::milliseconds status_answer_wait{1000};
// A terminal that answers nothing is asked nothing at the end: reports still on their way are
// read for this long.
constexpr std::chrono::milliseconds mouse_settle_wait{100};

std::optional<std::string_view> view(const std::optional<std::string>& text) {
  if (!text)
    return std::nullopt;
  return std::string_view(*text);
}

std::optional<std::string> locale_of(const Environment& environment) {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"})
    if (auto value = environment.get(name); value && !value->empty())
      return value;
  return std::nullopt;
}

bool in_gnu_screen(const Environment& environment) {
  return environment.get("STY").has_value() && !environment.get("TMUX").has_value();
}

// At the end: mouse reports dropped, keys kept.
class KeysHeld final : public InputSink {
 public:
  void deliver(const Key&) override {}
  void deliver(const MouseReport&) override {}
  bool wants_key() const override { return false; }
};
}  // namespace

std::unique_ptr<Terminal> Terminal::open_controlling(const Environment& environment,
                                                     TerminalScreen screen) {
  auto tty = Tty::open_controlling();
  if (!tty)
    return nullptr;
  const auto term = environment.get("TERM");
  const auto colorterm = environment.get("COLORTERM");
  auto terminal = std::make_unique<Terminal>(
      std::move(tty), colour_depth(view(term), view(colorterm), in_gnu_screen(environment)),
      screen);
  terminal->ask_how_glyphs_show(view(locale_of(environment)));
  return terminal;
}

void Terminal::ask_how_glyphs_show(std::optional<std::string_view> locale) {
  if (!tty_->taken())
    return;
  if (locale)
    locale_ = std::string(*locale);
  // The answer ends no line: it is read in raw mode, which goes back to quiet after it unless
  // the program reads already.
  const bool was_raw = tty_->raw();
  tty_->enter_raw_mode();
  // Its attributes on the way, in the same wait: whether it shows colours.
  tty_->write_all(std::string(attributes_question) + std::string(cursor_home) +
                  std::string(width_probe_glyph) + std::string(cursor_position_question));
  question_asked_ = std::chrono::steady_clock::now();
  read_until([this] { return !question_asked_; }, *question_asked_ + start_answer_wait);
  if (!was_raw)
    tty_->enter_quiet_mode();
}

Terminal::Terminal(std::unique_ptr<Tty> tty, ColourDepth depth, TerminalScreen screen)
    : tty_(std::move(tty)), renderer_(depth), screen_(screen) {
  if (screen_ == TerminalScreen::alternate)
    tty_->draw_on_alternate_screen();
  // The guard is armed before the settings change, so no signal can find them unguarded, and
  // before the size is asked: an emulator may set its window's size as the program starts,
  // and a resize signal with no handler yet would be lost, the screen drawn for the old size.
  signals_.emplace(tty_->saved());
  placement_ = place_screen(tty_->size());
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
  if (question_asked_) {
    // An answer ends no line.
    if (!tty_->raw())
      tty_->enter_raw_mode();
    read_until([this] { return !question_asked_; }, *question_asked_ + late_answer_limit);
  }
  if (mouse_reporting_)
    drain_mouse_reports();
  // Nothing of the mouse nor any answer is left in the terminal's buffer now: what remains was
  // typed, and is the next program's, with what was read of it and not used.
  give_back_unused();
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
  tty_->write_all(mouse_reporting_off);
  mouse_reporting_ = false;
  const auto now = std::chrono::steady_clock::now();
  if (!answers_questions_) {
    // No question whose answer could come after the end.
    read_until([] { return false; }, now + mouse_settle_wait);
    return;
  }
  // The answer comes after every report the terminal sent before it read "off".
  status_answered_ = false;
  tty_->write_all(status_question);
  read_until([this] { return status_answered_; }, now + status_answer_wait);
}

template <typename Done>
void Terminal::read_until(Done done, std::chrono::steady_clock::time_point until) {
  KeysHeld sink;
  while (!done()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    pollfd watched{tty_->fd(), POLLIN, 0};
    if (left.count() <= 0 || ::poll(&watched, 1, static_cast<int>(left.count())) <= 0)
      return;
    const std::optional<std::string> bytes = tty_->read_available();
    if (!bytes || bytes->empty())
      return;  // hung up
    unread_ += *bytes;
    take_in(sink);
  }
}

void Terminal::give_back_unused() {
  std::string bytes;
  for (const HeldKey& held : held_) bytes += held.bytes;
  held_.clear();
  bytes += decoder_.take_unfinished();
  undelivered_.clear();
  bytes += unread_;
  unread_.clear();
  if (bytes.empty())
    return;
  // What came after is put back after it, so the order holds (raw: a line not yet ended too).
  if (!tty_->raw())
    tty_->enter_raw_mode();
  if (const auto later = tty_->read_available())
    bytes += *later;
  tty_->give_back(bytes);
}

void Terminal::drop_unfinished_key() {
  decoder_.discard_unfinished();
  undelivered_.clear();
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
  // A key kept from an earlier read is there already: no sleep.
  if (!held_.empty() && sink.wants_key()) {
    read_input(sink, false);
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
  unread_ += *bytes;
  take_in(sink);
}

void Terminal::take_in(InputSink& sink) {
  deliver_held(sink);
  const InputDecoder::Time at = now();
  const auto suspend_key = tty_->suspend_key();
  for (const char byte : unread_) {
    if (byte == suspend_key && signals_) {
      signals_->suspend();
      continue;
    }
    undelivered_ += byte;
    deliver(decoder_.feed(std::string_view(&byte, 1), at), sink);
  }
  unread_.clear();
  deliver(decoder_.expire(at), sink);
}

void Terminal::deliver_held(InputSink& sink) {
  while (!held_.empty() && sink.wants_key()) {
    const InputEvent event = held_.front().event;
    held_.pop_front();
    if (std::holds_alternative<Interrupt>(event))
      throw Interrupted();
    sink.deliver(std::get<Key>(event));
  }
}

void Terminal::deliver(std::vector<InputEvent> events, InputSink& sink) {
  if (events.empty())
    return;
  // The bytes of these events: what was fed since the last ones, but for a sequence begun
  // after them and still waiting.
  const std::size_t waiting = decoder_.unfinished_size();
  std::string bytes =
      undelivered_.substr(0, undelivered_.size() - std::min(waiting, undelivered_.size()));
  undelivered_.erase(0, bytes.size());
  for (InputEvent& event : events) {
    if (const auto* answer = std::get_if<TerminalAnswer>(&event)) {
      answered(*answer);
    } else if (const auto* report = std::get_if<MouseReport>(&event)) {
      sink.deliver(to_screen(*report, placement_));
    } else if (held_.empty() && sink.wants_key()) {
      if (std::holds_alternative<Interrupt>(event))
        throw Interrupted();
      sink.deliver(std::get<Key>(event));
    } else {
      held_.push_back(HeldKey{std::move(event), std::exchange(bytes, {})});
    }
  }
}

void Terminal::answered(const TerminalAnswer& answer) {
  answers_questions_ = true;
  if (answer.kind == TerminalAnswer::Kind::status) {
    status_answered_ = true;
    return;
  }
  if (answer.kind == TerminalAnswer::Kind::attributes) {
    // A terminal of the VT220 family lists its features: one that lists no colours shows none.
    constexpr int lists_features = 62;
    if (answer.level >= lists_features && !answer.colour)
      renderer_.set_colourless();
    return;
  }
  // The start's glyph was written at the first column.
  if (question_asked_) {
    question_asked_.reset();
    renderer_.set_glyph_encoding(glyph_encoding(answer.column - 1, view(locale_)));
  }
}

InputDecoder::Time Terminal::now() {
  return std::chrono::duration_cast<InputDecoder::Time>(
      std::chrono::steady_clock::now().time_since_epoch());
}

}  // namespace platform::terminal
