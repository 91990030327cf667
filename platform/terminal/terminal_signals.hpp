#pragma once
// Signals while the terminal is in raw mode: a signal that ends the process restores the
// terminal first; a resize wakes the wait so the next frame repaints everything.
#include "platform/terminal/tty.hpp"

namespace platform::terminal {

class SignalGuard {
 public:
  // On SIGINT, SIGTERM, SIGHUP, SIGQUIT and the crashes (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
  // SIGABRT): the fixed reset string, the saved settings back, then the signal ends the process
  // as it would have. A signal the process ignored (nohup) stays ignored. One guard at a time.
  explicit SignalGuard(const SavedTerminal& saved);
  // Puts the previous handlers back.
  ~SignalGuard();
  SignalGuard(const SignalGuard&) = delete;
  SignalGuard& operator=(const SignalGuard&) = delete;

  // Becomes readable on a resize (SIGWINCH); poll it beside the terminal.
  int wake_fd() const;
  // Whether the terminal was resized since the last call; empties the wake descriptor.
  bool take_resized();
};

}  // namespace platform::terminal
